/*
 * Tests the dry flaps-0 VR chart against its catalogue, on bands it does not hold and at weights
 * between and beyond its rows. The catalogue proof also receives a runner for CalcVRF00, which
 * takes its inputs from the shared state and leaves its answer in VRKt.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "takeoff_charts/mdl_to_flaps00/speed_chart_curves.h"
#include "tests/takeoff_charts/mdl_to_flaps00/speed_proof.h"

namespace zarn {
namespace {

using test::RunChart;

TEST(ChartVRF00, EveryCatalogueStatementHolds) {
  test::ChartProof proof = test::VrProof(VRF00Curves(), V1F00Curves());
  // The key is the entry name under which the runner is looked up, so it must match the
  // catalogue's spelling.
  proof.entries["CalcVRF00"] = [](const nlohmann::json &in, const std::string &) {
    ResetState();
    PerformanceState &s = State();
    s.PressAltFt = test::Num(in["PressAltFt"]);
    s.OATDegC = test::Num(in["OATDegC"]);
    s.GrossWeightLb = test::Num(in["GrossWeightLb"]);
    CalcVRF00();
    return s.VRKt;
  };
  test::ProveCatalogue("vr_f00", proof);
}

TEST(ChartVRF00, BandNotHeldLeavesSlotsAndGivesZero) {
  for (double band : {500.0, 15000.0, -1000.0, 2500.0}) {
    SCOPED_TRACE(band);
    ResetState();
    State().ChartSlot.fill(-7);
    EXPECT_EQ(RunChart(ChartVRF00, band, 15, 30000), 0);
    for (double v : State().ChartSlot)
      EXPECT_EQ(v, -7);
  }
  ResetState();
  EXPECT_EQ(RunChart(ChartVRF00, 3000.0, 15, 30000), RunChart(ChartVRF00, 3000, 15, 30000));
}

// Row spacing is uneven at the heavy end: 35200 lb lies 200 lb into the 450 lb between 35000 lb
// (151 kt) and 35450 lb (153 kt), giving about 151.89.
TEST(ChartVRF00, WeightsBetweenAndBeyondTheRowsAtBand0And15DegC) {
  struct {
    const char *name;
    double w, want;
  } cases[] = {
      {"above the heaviest row, rows 0 and 1 equal", 36000, 153},
      {"between rows 1 and 2", 35200, 151 + 2 * 200.0 / 450},
      {"between rows 7 and 8", 30500, 137.5},
      {"below the lightest row, extended from 117 and 115", 20000, 113},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    EXPECT_NEAR(RunChart(ChartVRF00, 0, 15, c.w), c.want, 1e-9);
  }
}

} // namespace
} // namespace zarn
