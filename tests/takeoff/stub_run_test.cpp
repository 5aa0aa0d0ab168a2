// The takeoff driver on the chart modules as they stand: with no chart data
// the climb limit is 0 and the run ends off the chart at once.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff/takeoff_calc.h"

namespace zarn {
namespace {

TEST(TakeoffWithoutCharts, EndsOffTheChartAtTheClimbLimit) {
  ResetState();
  PerformanceState &s = State();
  s.GrossWeightLb = 30000;
  s.TOWLimitLb[3] = 12345; // not reached
  s.V1Kt = 77;
  TakeoffCalc();
  EXPECT_EQ(s.OffChart, -1);
  EXPECT_EQ(s.TOWLimitLb[2], 0);
  EXPECT_EQ(s.TOWLimitLb[3], 12345);
  EXPECT_EQ(s.GrossWeightLb, 30000);
  EXPECT_EQ(s.V1Kt, 77);
}

} // namespace
} // namespace zarn
