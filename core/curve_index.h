#pragma once
// Compile-time checks of chart curve tables and the named-curve index that
// the chart proofs read.

#include <span>

#include "core/chart.h"

namespace zarn {

/// A curve of a chart table with the name its catalogue gives it.
struct NamedCurve {
  const char *id;
  const Curve *curve;
  SumOrder order;
  bool on_breakpoint_below = false; ///< tested from the top with strict greater-than
};

/// Value of a curve whose breakpoints are tested from the highest down with a
/// strict greater-than: a value exactly on a breakpoint takes the piece below.
inline double EvaluateCurveBelow(const Curve &curve, double x, SumOrder order) {
  size_t k = curve.bp.size();
  while (k > 0 && !(x > curve.bp[k - 1]))
    --k;
  const Piece &p = curve.pieces[k];
  const Curve one{{}, std::span<const Piece>(&p, 1)};
  return EvaluateCurve(one, x, order);
}

/// True when every curve has one piece more than breakpoints and its
/// breakpoints ascend strictly (used in static_assert by every table file).
constexpr bool CurvesWellFormed(std::span<const Curve> curves) {
  for (const Curve &c : curves) {
    if (c.pieces.size() != c.bp.size() + 1)
      return false;
    for (size_t i = 1; i < c.bp.size(); ++i)
      if (!(c.bp[i - 1] < c.bp[i]))
        return false;
  }
  return true;
}

} // namespace zarn
