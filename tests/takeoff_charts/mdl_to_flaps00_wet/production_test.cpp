// The wet flaps-0 module as shipped, until the chart factory makes its
// tables: every chart holds the off-chart marks, and no wind, slope or
// anti-ice correction brings the distance down to a length a runway has, so a
// wet flaps-0 takeoff shows no figures.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00_wet/mdl_to_flaps00_wet.h"

namespace zarn {
namespace {

// The longest runway length the takeoff form accepts.
constexpr double kLongestRunwayFt = 18000;

TEST(WetFlaps0AsShipped, GivesNoFigures) {
  for (double alt = 0; alt <= 14000; alt += 500)
    for (double wind : {-10.0, 0.0, 20.0})
      for (double slope : {-2.0, 0.0, 2.0})
        for (int eai : {0, 1}) {
          SCOPED_TRACE(testing::Message() << alt << " ft, wind " << wind << " kt, slope " << slope
                                          << " %, anti-ice " << eai);
          ResetState();
          PerformanceState &s = State();
          s.PressAltFt = alt;
          s.OATDegC = 15;
          s.GrossWeightLb = 21000;
          s.HeadwindKt = wind;
          s.RunwaySlopePct = slope;
          s.EAIOn = eai;
          CalcTOFLWetF00();
          EXPECT_GT(s.TOFLWetFt, kLongestRunwayFt);
          CalcVRWetF00();
          EXPECT_EQ(s.VRKt, 9999);
          CalcV1WetF00();
          EXPECT_GT(s.V1Kt, 9000);
        }
}

} // namespace
} // namespace zarn
