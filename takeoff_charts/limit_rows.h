#pragma once
// The altitude-row limit weights of the takeoff chart modules (climb and
// brake energy): the rows filled at OATDegC and the cap at the maximum
// takeoff weight.

#include <span>

#include "core/chart.h"
#include "core/performance_state.h"

namespace zarn {

/// Fills ChartSlot(1..15) from the 15 altitude rows at OATDegC, with the
/// arithmetic check after each store.
inline void FillAltitudeRows(std::span<const Curve> rows, SumOrder order) {
  FillSlots(rows, 1, State().OATDegC, order, State().PressAltFt);
}

/// Caps ChartResult at MaxTakeoffWeightLb (strictly greater only) and stores
/// it in TOWLimitLb(element).
inline void CapAndStoreLimit(int element) {
  PerformanceState &s = State();
  // Only from above and only after every correction; a limit below the
  // lowest takeoff weight is passed on as computed.
  if (s.ChartResult > s.MaxTakeoffWeightLb)
    s.ChartResult = s.MaxTakeoffWeightLb;
  s.TOWLimitLb[element] = s.ChartResult;
}

} // namespace zarn
