// Contaminated takeoff as shipped, until the chart factory makes the
// contaminated tables: the flaps-0 slush-group charts hold the off-chart
// marks and every entry without charts gives them, so that no wind or slope
// brings the distance down to a length a runway has and every contaminated
// takeoff ends off the chart, showing no figures.
#include <gtest/gtest.h>

#include "contaminated_takeoff/contaminated_routers.h"
#include "core/performance_state.h"
#include "takeoff/takeoff_calc.h"

namespace zarn {
namespace {

// The longest runway length the takeoff form accepts.
constexpr double kLongestRunwayFt = 18000;

void Set(int condition, int flaps, double alt_ft) {
  ResetState();
  PerformanceState &s = State();
  s.RunwayCondition = condition;
  s.FlapIndex = flaps;
  s.PressAltFt = alt_ft;
  s.OATDegC = 15;
  s.GrossWeightLb = 21000;
  s.ABOperative = s.ASKOperative = s.TROperative = 1;
}

TEST(ContaminatedTakeoffAsShipped, GivesNoDistanceOrSpeeds) {
  for (int condition : {2, 3, 4})
    for (int flaps : {0, 1, 2})
      for (double alt : {0.0, 5500.0, 6000.0, 10000.0})
        for (double wind : {-10.0, 0.0, 20.0})
          for (double slope : {-2.0, 0.0, 2.0}) {
            SCOPED_TRACE(testing::Message()
                         << "condition " << condition << ", flaps " << flaps << ", " << alt
                         << " ft, wind " << wind << " kt, slope " << slope << " %");
            Set(condition, flaps, alt);
            PerformanceState &s = State();
            s.HeadwindKt = wind;
            s.RunwaySlopePct = slope;
            if (condition == 2)
              RouteTOFLCntam2();
            if (condition == 3)
              RouteTOFLCntam3();
            if (condition == 4)
              RouteTOFLCntam4();
            EXPECT_GT(s.TOFLContamFt, kLongestRunwayFt);
            RouteV1Cntam();
            EXPECT_EQ(s.ContamV1Kt, 9999);
            RouteVRCntam();
            EXPECT_EQ(s.VRKt, 9999);
            RouteV2Cntam();
            EXPECT_EQ(s.V2Kt, 9999);
          }
}

TEST(ContaminatedTakeoffAsShipped, EndsOffTheChart) {
  for (int condition : {2, 3, 4})
    for (int flaps : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "condition " << condition << ", flaps " << flaps);
      Set(condition, flaps, 0);
      State().RunwayLengthFt = kLongestRunwayFt;
      TakeoffCalc();
      EXPECT_EQ(State().OffChart, -1);
      EXPECT_EQ(State().TOWLimitLb[1], 0);
    }
}

} // namespace
} // namespace zarn
