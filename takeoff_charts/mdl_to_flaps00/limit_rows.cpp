// The cap of the flaps-0 limit weights at the maximum takeoff weight.
#include "takeoff_charts/mdl_to_flaps00/flaps00_internal.h"

namespace zarn {

void FillAltitudeRows(std::span<const Curve> rows, SumOrder order) {
  FillSlots(rows, 1, State().OATDegC, order, State().PressAltFt);
}

void CapAndStoreLimit(int element) {
  PerformanceState &s = State();
  // Only from above and only after every correction; a limit below the
  // lowest takeoff weight is passed on as computed.
  if (s.ChartResult > s.MaxTakeoffWeightLb)
    s.ChartResult = s.MaxTakeoffWeightLb;
  s.TOWLimitLb[element] = s.ChartResult;
}

} // namespace zarn
