// Altitude rows 2000 ft apart (slots 1..8 = 0, 2000, …, 14000 ft).
#include "core/chart.h"
#include "core/performance_state.h"
#include "takeoff_charts/thrust_speeds_gradients/thrust_speeds_gradients.h"

namespace zarn {

void InterpAltitude2000Ft(double altitude) {
  // From 12000 ft the top pair extends, below 0 ft the lowest.
  State().ChartResult = InterpolateRows({kAltitude2000RowsFt, 1, RowOrder::Ascending}, altitude);
}

} // namespace zarn
