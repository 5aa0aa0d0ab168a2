#pragma once
// One run of a takeoff module's V1 slope or distance correction from a clean
// state. The chart register starts with a value no correction may read, and
// the correction must leave its result there as well as in its target.
#include <gtest/gtest.h>

#include "core/performance_state.h"

namespace zarn::test {

inline double RunV1Correction(void (*correction)(), double v1_kt, double slope_pct) {
  ResetState();
  PerformanceState &s = State();
  s.ChartResult = -12345;
  s.V1Kt = v1_kt;
  s.RunwaySlopePct = slope_pct;
  correction();
  EXPECT_EQ(s.ChartResult, s.V1Kt);
  return s.V1Kt;
}

inline double RunDistanceCorrection(void (*correction)(), double PerformanceState::*distance,
                                    double distance_ft, double wind_kt, double slope_pct, int eai) {
  ResetState();
  PerformanceState &s = State();
  s.ChartResult = -12345;
  s.*distance = distance_ft;
  s.HeadwindKt = wind_kt;
  s.RunwaySlopePct = slope_pct;
  s.EAIOn = eai;
  correction();
  EXPECT_EQ(s.ChartResult, s.*distance);
  return s.*distance;
}

} // namespace zarn::test
