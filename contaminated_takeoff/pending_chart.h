#pragma once
// Charts not made yet: a contaminated takeoff chart whose table is still to
// come holds its bands with every row at the off-chart mark, so a takeoff that
// needs it ends off the chart and shows no figures (a distance or speed of 0
// would let another figure stand in for it).

#include <algorithm>
#include <cmath>

#include "core/chart.h"
#include "core/performance_state.h"

namespace zarn {

inline constexpr double kOffChartFt = 999999;
inline constexpr double kOffChartKt = 9999;

/// Fills the 17 weight rows with `mark` and interpolates at GrossWeightLb when
/// `band` is a multiple of 1000 from `lowest` to `highest` ft, the bands the
/// chart will hold; for any other band ChartResult is 0, as a made chart gives.
inline void OffChartRows(double band, double lowest, double highest, double mark) {
  PerformanceState &s = State();
  s.ChartResult = 0;
  if (band != std::floor(band / 1000) * 1000 || band < lowest || band > highest)
    return;
  std::fill(s.ChartSlot.begin(), s.ChartSlot.end(), mark);
  InterpWeight();
}

} // namespace zarn
