// The compacted-snow flaps-0 charts not made yet: each holds its bands with
// every row at the off-chart mark, so a takeoff that needs one ends off the
// chart and shows no figures (a distance or speed of 0 would let another
// figure stand in for it). Each chart leaves this file when its table is made.
#include <algorithm>
#include <cmath>

#include "contaminated_takeoff/compacted_snow_f00/compacted_snow_f00.h"
#include "core/chart.h"
#include "core/performance_state.h"

namespace zarn {
namespace {

constexpr double kOffChartKt = 9999;

void OffChartRows(double band, double lowest, double highest, double mark) {
  PerformanceState &s = State();
  s.ChartResult = 0;
  if (band != std::floor(band / 1000) * 1000 || band < lowest || band > highest)
    return;
  std::fill(s.ChartSlot.begin(), s.ChartSlot.end(), mark);
  InterpWeight();
}

} // namespace

void ChartV1Cntam3F00Lo(double band) { OffChartRows(band, 0, 6000, kOffChartKt); }
void ChartV1Cntam3F00Hi(double band) { OffChartRows(band, 6000, 10000, kOffChartKt); }

} // namespace zarn
