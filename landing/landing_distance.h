#pragma once
// Landing distance and field length at GrossWeightLb and the working set.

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

/// Weight rows 35450, 35000, 34000 … 24000, 22000, 20000 lb in slots 1..15,
/// at GrossWeightLb → ChartResult; beyond 35450 lb a further (W − 35450)/200 ft off.
void InterpWeightLandDist();

/// Dry landing distance charts: ChartResult = 0; for a band they hold
/// (low 0..7000 ft, high 7000..14000 ft) slots 1..15 at OATDegC, then
/// InterpWeightLandDist.
void ChartLandDistLo(double band);
void ChartLandDistHi(double band);

} // namespace zarn
