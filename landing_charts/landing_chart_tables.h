#pragma once
// The landing chart tables themselves, for the checks of their shape.

#include <span>

#include "core/chart.h"
#include "core/curve_index.h"

namespace zarn {

const ChartTable &LandDistLoTable();
const ChartTable &LandDistHiTable();
/// Every curve of both charts by catalogue name, for the chart proof.
std::span<const NamedCurve> DryLandingDistanceCurves();

/// Every curve of the slush-group landing-distance charts (lower and upper) by
/// catalogue name, for the chart proofs.
std::span<const NamedCurve> LdCntam2LoCurves();
std::span<const NamedCurve> LdCntam2HiCurves();

/// Every curve of the wet-ice landing-distance charts by catalogue name, for
/// the chart proofs.
std::span<const NamedCurve> LdCntam4LoCurves();
std::span<const NamedCurve> LdCntam4HiCurves();

/// Every curve of the compacted-snow landing-distance charts by catalogue
/// name, for the chart proofs.
std::span<const NamedCurve> LdCntam3LoCurves();
std::span<const NamedCurve> LdCntam3HiCurves();

/// The fifteen altitude rows (0..14000 ft) of the climb-limited landing weight.
std::span<const Curve> ClimbWeightRows(bool anti_ice_on);
/// Both sets by catalogue name, for the chart proof.
std::span<const NamedCurve> ClimbLimitedWeightCurves();

struct GradientTables {
  std::span<const Curve> cold, warm; ///< rows 0, 2000 … 14000 ft
  std::span<const Curve> weight;     ///< rows 35450 … 20000 lb
};
GradientTables LandingClimbGradientTables();
GradientTables ApproachClimbGradientTables();

/// Every curve of the gradient tables by its catalogue name, for the chart proofs.
std::span<const NamedCurve> LandingClimbGradientCurves();
std::span<const NamedCurve> ApproachClimbGradientCurves();

} // namespace zarn
