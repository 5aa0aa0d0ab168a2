// Climb-limited landing weight chart: fifteen altitude rows in OATDegC, one
// set for engine anti-ice off and one for anti-ice on.
#include <iterator>

#include "core/chart.h"
#include "core/curve_index.h"
#include "landing_charts/landing_chart_tables.h"
#include "landing_charts/landing_tables.h"

namespace zarn {

namespace {
#include "landing_charts/climb_limited_weight_table.inc"
} // namespace

std::span<const Curve> ClimbWeightRows(bool anti_ice_on) {
  if (anti_ice_on)
    return kClimbOnRows;
  return kClimbOffRows;
}

std::span<const NamedCurve> ClimbLimitedWeightCurves() { return kClimbLimitedWeightCurveIndex; }

} // namespace zarn
