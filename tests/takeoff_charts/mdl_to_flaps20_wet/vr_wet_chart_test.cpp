// The wet flaps-20 VR chart as shipped: every statement of its catalogue
// through the real evaluator, the entry's stated results through the real
// entry, and the bands it holds.
#include <string>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20_wet/mdl_to_flaps20_wet.h"
#include "takeoff_charts/mdl_to_flaps20_wet/vr_wet_curves.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

TEST(ChartVRWetF20, EveryCatalogueStatementHolds) {
  test::ChartProof proof{VRWetF20Curves(), {}, {}};
  proof.entries["CalcVRWetF20"] = [](const nlohmann::json &in, const std::string &) {
    ResetState();
    PerformanceState &s = State();
    s.PressAltFt = test::Num(in["PressAltFt"]);
    s.OATDegC = test::Num(in["OATDegC"]);
    s.GrossWeightLb = test::Num(in["GrossWeightLb"]);
    CalcVRWetF20();
    EXPECT_EQ(s.ChartResult, s.VRKt);
    return s.VRKt;
  };
  test::ProveCatalogue("vr_wet_f20", proof);
}

// Every 500 ft from -1000 to 15000: only the whole thousands 0 to 14000 are
// held; any other band leaves the slots as an earlier chart left them and
// gives 0, a held one rewrites all 17 (the marks among them).
TEST(ChartVRWetF20, OnlyTheWholeThousandsUpTo14000AreHeld) {
  for (double band = -1000; band <= 15000; band += 500) {
    SCOPED_TRACE(band);
    ResetState();
    State().ChartSlot.fill(-7);
    State().ChartResult = 5;
    State().OATDegC = 15;
    State().GrossWeightLb = 30000;
    ChartVRWetF20(band);
    const bool held = band >= 0 && band <= 14000 && static_cast<long>(band) % 1000 == 0;
    EXPECT_EQ(State().ChartResult != 0, held);
    for (double v : State().ChartSlot)
      EXPECT_TRUE(held ? v >= 100 && v <= 9999 : v == -7) << v;
  }
}

} // namespace
} // namespace zarn
