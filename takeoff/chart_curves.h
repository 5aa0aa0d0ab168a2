#pragma once
// Internal to the thrust, speed and gradient charts: slot stores with the
// arithmetic check, and the named curves of each table for the chart proofs.

#include <cmath>
#include <span>

#include "core/chart.h"
#include "core/curve_index.h"
#include "core/performance_state.h"

namespace zarn {

/// ChartSlot(k) = v, with the arithmetic check the chart contract asks for
/// after each store.
inline void StoreSlot(int k, double v) {
  State().ChartSlot[static_cast<size_t>(k)] = v;
  if (!std::isfinite(v))
    throw ChartArithmeticFault{0, k};
}

/// Fills slots first .. first + curves.size() − 1 from the curves at x.
inline void FillSlots(std::span<const Curve> curves, int first, double x, SumOrder order) {
  for (size_t i = 0; i < curves.size(); ++i)
    StoreSlot(first + static_cast<int>(i), EvaluateCurve(curves[i], x, order));
}

/// Every curve of each table, by catalogue name.
std::span<const NamedCurve> TakeoffN1Curves();
std::span<const NamedCurve> FinalSegmentN1Curves();
std::span<const NamedCurve> MinControlSpeedCurves();
std::span<const NamedCurve> SecondSegmentGradientCurves(int flaps); ///< 0, 12 or 20
std::span<const NamedCurve> FinalSegmentGradientCurves();
std::span<const NamedCurve> RetractSpeedCurves();

} // namespace zarn
