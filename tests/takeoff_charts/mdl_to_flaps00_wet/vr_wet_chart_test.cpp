// The wet flaps-0 VR chart as shipped: every statement of its catalogue
// through the real evaluator, and the stated 15 degC values through the
// module's entry.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00_wet/mdl_to_flaps00_wet.h"
#include "takeoff_charts/mdl_to_flaps00_wet/vr_wet_curves.h"
#include "tests/support/chart_catalogue.h"
#include "tests/takeoff_charts/wet_vr_proof.h"

namespace zarn {
namespace {

TEST(ChartVRWetF00, EveryCatalogueStatementHolds) { test::ProveCatalogue("vr_wet_f00", {VRWetF00Curves(), {}, {}}); }

TEST(ChartVRWetF00, OnlyAHeldBandWritesTheSlots) {
  test::ExpectOnlyTheWholeThousandsUpTo14000Held(ChartVRWetF00, 100, 9999);
}

// The cases go through the module's entry, so interpolation in altitude and weight takes part. At
// 6000 ft, 30500 lb lies halfway between 140.999951 kt at 31000 lb and 138 kt at 30000 lb, which
// gives 139.4999755 kt.
TEST(CalcVRWetF00, GivesTheStatedValuesAt15DegC) {
  struct {
    const char *name;
    double alt, w, want;
  } cases[] = {
      {"0 ft, heaviest row", 0, 35650, 153},
      {"0 ft, lightest row", 0, 21000, 115},
      {"1000 ft, 34000 lb: the cubic in force", 1000, 34000, 147.999951},
      {"7000 ft, 30000 lb", 7000, 30000, 139},
      {"12000 ft, 35000 lb above 35450 lb", 12000, 35000, 159},
      {"14000 ft, 35650 lb", 14000, 35650, 164},
      {"13500 ft: the mean of 13000 and 14000 ft", 13500, 35650, (155 + 164) / 2.0},
      {"6000 ft, between 31000 lb (a cubic in force) and 30000 lb", 6000, 30500, (140.999951 + 138) / 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The state is shared by all cases, so it is reset before the inputs are written; otherwise a
    // case would start from the results of the one before.
    ResetState();
    PerformanceState &s = State();
    s.PressAltFt = c.alt;
    s.OATDegC = 15;
    s.GrossWeightLb = c.w;
    CalcVRWetF00();
    // Half a unit of the sixth decimal, the precision of stated values such as 147.999951.
    EXPECT_NEAR(s.VRKt, c.want, 5e-7);
    EXPECT_EQ(s.ChartResult, s.VRKt);
  }
}

} // namespace
} // namespace zarn
