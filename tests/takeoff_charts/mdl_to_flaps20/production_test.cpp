// The flaps-20 dry module as shipped, until the chart factory makes its chart
// tables: every chart holds the off-chart marks, and no wind, slope or
// anti-ice correction brings them down to figures a takeoff could use.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"

namespace zarn {
namespace {

// The longest runway length the takeoff form accepts.
constexpr double kLongestRunwayFt = 18000;

TEST(Flaps20AsShipped, GivesNoFigures) {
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
          CalcTOFLF20();
          EXPECT_GT(s.TOFLDryFt, kLongestRunwayFt);
          CalcV2F20();
          EXPECT_EQ(s.V2Kt, 9999);
          CalcVRF20();
          EXPECT_EQ(s.VRKt, 9999);
          CalcV1F20();
          EXPECT_GT(s.V1Kt, 9000);
        }
}

} // namespace
} // namespace zarn
