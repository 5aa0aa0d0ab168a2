#pragma once
// Flight-path geometry after takeoff: level-off height, segment ends, the
// segment that holds an obstacle and the gross climb gradient it requires.
// The obstacle is D = ObstaclePathDistanceFt along the path from the end of
// the takeoff distance and H = ObstaclePathHeightFt above the field.

namespace zarn {

/// LevelOffHeightFt = 0.008·D + H + 35, at least 400 ft.
void CalcLevelOffHeight();
/// TrueLevelOffHeightFt = f(ISADeviationDegC) · LevelOffHeightFt.
void TempCorrLevelOffHt();
/// Flight-path distance at the end of the second segment, by H, flaps and
/// headwind → Segment2EndDistanceFt (and ChartResult).
void Segment2EndDist();
/// Flight-path distance at the end of the level acceleration segment →
/// Segment3EndDistanceFt (and ChartResult).
void Segment3EndDist();
/// Level-off height, both segment ends and FlightPathSegment (0/1 second
/// segment, 2 level acceleration, 3 final segment) of the obstacle.
void SelectPathSegment();
/// Second-segment obstacle: the near chart up to 10000 ft, the mid chart beyond.
void ReqGradientRouter();
/// Required gradient, obstacles up to 10000 ft → RequiredGradientPct, GradientDistanceBreakFt.
void ReqGradientNear();
/// Required gradient, second-segment obstacles beyond 10000 ft → RequiredGradientPct.
void ReqGradientMid();
/// Required gradient, level acceleration and final segment → RequiredGradientPct.
void ReqGradientFar();
/// Replaces the obstacle by the end of level acceleration at the same gross
/// level-off height: LevelOffHeightFt, ObstaclePathDistanceFt, ObstaclePathHeightFt.
void FinalSegGeometry();

} // namespace zarn
