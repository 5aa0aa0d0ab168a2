#pragma once
// Landing distance and field length at GrossWeightLb and the working set.

#include "landing_charts/dry_landing_distance_charts.h"

namespace zarn {

/// Distance and field length for RunwayCondition: dry first (kept as the dry
/// results), wet 1.15 × dry, contaminated from the contaminated-runway data
/// but never below the wet values; field length = distance / 0.6. Writes
/// LandingDistanceFt, LandingFieldLengthFt, DryLandingDistanceFt,
/// DryLandingFieldLengthFt and, on conditions 2..4, ContamLandingDistanceFt.
void RouteLandDist();

/// Dry landing distance: the low chart below 7000 ft, the high chart from
/// 7000 ft, at the two 1000-ft bands around PressAltFt, linear in altitude,
/// then CorrLandDist → LandingDistanceFt and ChartResult.
void CalcLandDist();

/// Slope, wind, anti-skid inoperative and anti-ice or surface de-ice
/// corrections of LandingDistanceFt, in that order, in place (also ChartResult).
void CorrLandDist();

} // namespace zarn
