#include "takeoff/flight_path.h"

#include "core/performance_state.h"
#include "core/run_codes.h"
#include "takeoff_charts/thrust_speeds_gradients/flight_path_tables.h"

namespace zarn {

using namespace flight_path;

namespace {

constexpr double kScreenHeightFt = 35;
constexpr double kGrossToNet = 0.008;
constexpr double kMinLevelOffHeightFt = 400;

enum CurveIndex { kFlaps12Wind = 0, kFlaps12Calm = 1, kFlaps0Wind = 2, kFlaps0Calm = 3 };

/// The four curves of a segment-end chart at H into slots 1..4; the calm
/// curve for no headwind, else the straight line from calm to the 20-kt
/// curve (not limited at 20 kt). Leaves the distance in ChartResult.
double SegmentEnd(const Curve (&curves)[4]) {
  PerformanceState &s = State();
  const double H = s.ObstaclePathHeightFt;
  FillSlots(curves, 1, H, SumOrder::HighFirst);
  const double W = s.HeadwindKt;
  const int wind = s.FlapIndex == kFlaps0 ? kFlaps0Wind : kFlaps12Wind;
  const int calm = s.FlapIndex == kFlaps0 ? kFlaps0Calm : kFlaps12Calm;
  const double v20 = s.ChartSlot[static_cast<size_t>(wind + 1)];
  const double v0 = s.ChartSlot[static_cast<size_t>(calm + 1)];
  s.ChartResult = W > 0 ? v20 - (20 - W) / 20 * (v20 - v0) : v0;
  return s.ChartResult;
}

} // namespace

void CalcLevelOffHeight() {
  PerformanceState &s = State();
  s.LevelOffHeightFt =
      kGrossToNet * s.ObstaclePathDistanceFt + s.ObstaclePathHeightFt + kScreenHeightFt;
  if (s.LevelOffHeightFt < kMinLevelOffHeightFt)
    s.LevelOffHeightFt = kMinLevelOffHeightFt;
}

void TempCorrLevelOffHt() {
  PerformanceState &s = State();
  // Colder than standard air gives a larger true height. The deviation is
  // the field's, the same at every trial weight of a Go.
  double f = 0;
  if (!RestoreKeptSlots(&kTempFactor, s.ISADeviationDegC, 0, f)) {
    f = EvaluateCurve(kTempFactor, s.ISADeviationDegC, SumOrder::LowFirst);
    KeepSlots(&kTempFactor, s.ISADeviationDegC, 0, 0, 0, f);
  }
  s.TrueLevelOffHeightFt = f * s.LevelOffHeightFt;
}

void Segment2EndDist() { State().Segment2EndDistanceFt = SegmentEnd(kSecondSegmentEnd); }

void Segment3EndDist() { State().Segment3EndDistanceFt = SegmentEnd(kLevelAccelerationEnd); }

void SelectPathSegment() {
  PerformanceState &s = State();
  CalcLevelOffHeight();
  const double D = s.ObstaclePathDistanceFt;
  if (D <= 10000)
    s.FlightPathSegment = 0;
  Segment2EndDist();
  Segment3EndDist();
  if (D > 10000 && D <= s.Segment2EndDistanceFt)
    s.FlightPathSegment = s.LevelOffHeightFt <= 1500 ? 1 : 2;
  if (D > s.Segment2EndDistanceFt)
    s.FlightPathSegment = D > s.Segment3EndDistanceFt ? 3 : 2;
}

void FinalSegGeometry() {
  PerformanceState &s = State();
  // A tailwind counts as calm, more than 20 kt as 20 kt.
  double W = s.HeadwindKt;
  if (!(W > 0))
    W = 0;
  if (W > 20)
    W = 20;
  const double L =
      kGrossToNet * s.ObstaclePathDistanceFt + s.ObstaclePathHeightFt + kScreenHeightFt;
  s.LevelOffHeightFt = L;
  const bool flaps0 = s.FlapIndex == kFlaps0;
  const double h_calm =
      EvaluateEquivalentHeight(flaps0 ? kEquivalentHeightF00Calm : kEquivalentHeightF12Calm, L);
  const double h_20 =
      EvaluateEquivalentHeight(flaps0 ? kEquivalentHeightF00Wind : kEquivalentHeightF12Wind, L);
  const double d_calm =
      EvaluateCurve(kLevelAccelerationEnd[flaps0 ? kFlaps0Calm : kFlaps12Calm], h_calm);
  const double d_20 =
      EvaluateCurve(kLevelAccelerationEnd[flaps0 ? kFlaps0Wind : kFlaps12Wind], h_20);
  s.ObstaclePathDistanceFt = d_calm + (d_20 - d_calm) * W / 20;
  s.ObstaclePathHeightFt = L - kGrossToNet * s.ObstaclePathDistanceFt - kScreenHeightFt;
}

} // namespace zarn
