// Altitude rows 2000 ft apart (slots 1..8 = 0, 2000, …, 14000 ft).
#include "core/chart.h"
#include "core/performance_state.h"
#include "takeoff_charts/thrust_speeds_gradients/thrust_speeds_gradients.h"

namespace zarn {

namespace {
constexpr RowGrid kRows{kAltitude2000RowsFt, 1, RowOrder::Ascending};
} // namespace

void InterpAltitude2000Ft(double altitude) {
  // From 12000 ft the top pair extends, below 0 ft the lowest.
  State().ChartResult = InterpolateRows(kRows, altitude);
}

int Altitude2000FtPairSlot(double altitude) {
  return kRows.first_slot + static_cast<int>(RowPair(kRows, altitude));
}

} // namespace zarn
