#pragma once
// Table helpers of the landing curves: ascending breakpoints checked at build
// time, and the curves in weight whose pieces are tested from the top down.

#include <cstddef>
#include <span>

#include "core/chart.h"

namespace zarn {

/// Pieces chosen from the top down by strict W > b: the first b that W
/// exceeds picks its piece; no b exceeded picks the last piece. A weight on a
/// breakpoint therefore takes the piece below it.
struct DescendingCurve {
  std::span<const double> above; ///< descending
  std::span<const Piece> pieces; ///< above.size() + 1
};

/// Value of a descending curve at x, the piece summed c2·x² + c1·x + c0.
double EvaluateDescending(const DescendingCurve &curve, double x);

/// The breakpoints of a table ascend strictly.
template <std::size_t N> constexpr bool Ascending(const double (&bp)[N]) {
  for (std::size_t i = 1; i < N; ++i)
    if (!(bp[i - 1] < bp[i]))
      return false;
  return true;
}

} // namespace zarn
