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

/// One percent of slope reached from either form (one stretch at exactly
/// ±1 %, two stretches just beyond) gives the same value, so a wet distance
/// and a V1 are continuous in the slope at -1 % and at 1 %.
inline void ExpectContinuousAtOnePercent(void (*distance_correction)(),
                                         double PerformanceState::*distance,
                                         void (*v1_correction)()) {
  const double eps = 1e-9;
  auto d = [&](double ft, double slope) {
    return RunDistanceCorrection(distance_correction, distance, ft, 0, slope, 0);
  };
  for (double ft = 3000; ft <= 15000; ft += 250) {
    SCOPED_TRACE(ft);
    EXPECT_NEAR(d(ft, -1 - eps), d(ft, -1), 1e-4);
    EXPECT_NEAR(d(ft, 1 + eps), d(ft, 1), 1e-4);
  }
  for (double v = 85; v <= 165; v += 0.5) {
    SCOPED_TRACE(v);
    EXPECT_NEAR(RunV1Correction(v1_correction, v, -1 - eps), RunV1Correction(v1_correction, v, -1),
                1e-6);
    EXPECT_NEAR(RunV1Correction(v1_correction, v, 1 + eps), RunV1Correction(v1_correction, v, 1),
                1e-6);
  }
}

} // namespace zarn::test
