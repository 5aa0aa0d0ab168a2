// The takeoff driver on the flaps-0 limit charts: it records the climb and
// brake-energy limits exactly as the flaps-0 procedures give them.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff/takeoff_calc.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"

namespace zarn {
namespace {

TEST(TakeoffOnFlaps0Limits, ClimbAndBrakeEnergyLimitsAreTheChartLimits) {
  const struct {
    double alt_ft, oat_c, slope_pct, wind_kt;
  } cases[] = {{0, 15, 0, 0}, {6000, 20, -1.5, 10}, {9500, 25, 1, -5}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.alt_ft << " ft, " << c.oat_c << " °C");
    ResetState();
    PerformanceState &s = State();
    s.PressAltFt = c.alt_ft;
    s.OATDegC = c.oat_c;
    s.RunwaySlopePct = c.slope_pct;
    s.HeadwindKt = c.wind_kt;
    ClimbWtF00();
    const double climb = s.TOWLimitLb[2];
    BrakeEnergyWtF00();
    const double brakes = s.TOWLimitLb[3];
    s.TOWLimitLb[2] = s.TOWLimitLb[3] = 0;
    s.GrossWeightLb = 30000;
    TakeoffCalc();
    EXPECT_EQ(s.TOWLimitLb[2], climb);
    EXPECT_EQ(s.TOWLimitLb[3], brakes);
  }
}

} // namespace
} // namespace zarn
