#pragma once
// What the landing computation asks of the contaminated-runway landing data
// (slush, standing water or loose snow; compacted snow; wet ice).

namespace zarn {

/// Landing distance at GrossWeightLb on RunwayCondition 2, 3 or 4, with its
/// own corrections and × 1.2 when EAIOn or SDIOn is 1 → ContamLandingDistanceFt.
void RouteLandDistCntam();

/// Climb-limited landing weight on a contaminated runway, capped at
/// MaxTakeoffWeightLb → LDWLimitClimbLb and ChartResult.
void LandClimbWtCntam();

} // namespace zarn
