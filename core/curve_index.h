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
};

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
