#pragma once
// The landing driver and its two limit-weight searches.

namespace zarn {

/// Every landing result for the working set "Go" has filled (OffChart = 0,
/// GrossWeightLb = ProposedWeightLb): the climb, distance and field-length
/// limit weights (whole lb), then at the landing weight (ProposedWeightLb, or
/// MaxLandingWeightLb when that is below MinLandingWeightLb) the distance and
/// field length (field length whole ft), the gradients and speeds (0.1).
void LandingCalc();

/// Weight whose landing distance meets RunwayLengthFt → LDWLimitDistanceLb;
/// 0 and OffChart = −1 when even MinLandingWeightLb needs more runway.
void FindWtLimLandDist();

/// Weight whose landing field length meets RunwayLengthFt →
/// LDWLimitFieldLengthLb; 0 when even MinLandingWeightLb needs more.
void FindWtLimFieldLen();

} // namespace zarn
