// Altitude rows of the flaps-0 limit weights: slots 1..15 hold the rows
// 0 … 14000 ft at OATDegC; the limit is capped at the maximum takeoff weight.
#include <cmath>

#include "takeoff_charts/mdl_to_flaps00/flaps00_internal.h"

namespace zarn {

void FillAltitudeRows(std::span<const Curve> rows, SumOrder order) {
  PerformanceState &s = State();
  for (size_t r = 0; r < rows.size(); ++r) {
    const double v = EvaluateCurve(rows[r], s.OATDegC, order);
    s.ChartSlot[r + 1] = v;
    if (!std::isfinite(v))
      throw ChartArithmeticFault{1000.0 * static_cast<double>(r), static_cast<int>(r + 1)};
  }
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
