#include "takeoff/obstacle_limits.h"

#include <cmath>

#include "core/numbers.h"
#include "core/performance_state.h"
#include "core/run_codes.h"
#include "core/weight_search.h"
#include "takeoff/flight_path.h"
#include "takeoff/takeoff_routers.h"

namespace zarn {

namespace {

constexpr double kScreenHeightFt = 35;
constexpr double kFtPerNm = 6076.115;
constexpr double kGrossToNet = 0.008;
constexpr double kWetObstacleRaiseFt = 20;
constexpr double kCoarseSteps = 50;
constexpr double kFineDivisor = 50;
constexpr double kAbsoluteZeroDegC = -273.15;

enum class Segment { Second, Level, Final };

void ObstacleOffChart() {
  PerformanceState &s = State();
  s.OffChart = -1;
  s.TOWLimitLb[4] = 0;
}

/// The path at the trial weight; true when the obstacle lies beyond the end
/// of the search's segment. The final segment replaces the obstacle by the
/// end of level acceleration instead and is never passed.
bool PathUpdate(Segment seg) {
  PerformanceState &s = State();
  if (seg == Segment::Final) {
    FinalSegGeometry();
    return false;
  }
  // A lighter aircraft needs less runway, so the obstacle lies farther along the path.
  RouteTOFL();
  s.ExcessRunwayFt = WholeFeet16(s.RunwayLengthFt - s.TOFLFt);
  s.ObstaclePathDistanceFt = s.ExcessRunwayFt + s.ObstacleDistanceFt;
  CalcLevelOffHeight();
  const double end = seg == Segment::Second ? s.Segment2EndDistanceFt : s.Segment3EndDistanceFt;
  return s.ObstaclePathDistanceFt > end;
}

/// Mean of the gradients at field and level-off conditions (2 °C colder per
/// 1000 ft) against the required gradient, both to 0.01. Written "met" so
/// that a value that is not a number never meets it.
///
/// A level-off colder than absolute zero (from 15 °C at the field, a true
/// level-off height above 144075 ft: an obstacle some 18 million feet away)
/// is no air the aircraft reaches, and the gradient there is no chart's: the
/// straight temperature lines of the altitude rows, extended that far,
/// cross, and above the top row the flaps-12 gradient then grows with height
/// without end (36556 % at a level-off of 4e7 ft). Nothing is met there.
bool RequirementMet(Segment seg) {
  PerformanceState &s = State();
  if (seg == Segment::Second)
    ReqGradientRouter();
  else
    ReqGradientFar();
  s.RequiredGradientPct = R2(s.RequiredGradientPct);
  RouteSecondSegGrad(s.PressAltFt, s.OATDegC);
  const double g1 = s.SecondSegmentGradientPct;
  TempCorrLevelOffHt();
  s.LevelOffPressAltFt = s.PressAltFt + s.TrueLevelOffHeightFt;
  const double level_off_oat = s.OATDegC - 2 * s.TrueLevelOffHeightFt / 1000;
  // The field gradient's weight rows are kept for the Go. In the second-
  // segment and level-acceleration searches the level-off conditions move
  // with the excess runway of each trial weight (0.008 ft of level-off
  // height per foot), so their rows are new at nearly every trial, kept
  // only where the excess runway rounds to the same foot as before.
  RouteSecondSegGrad(s.LevelOffPressAltFt, level_off_oat);
  const double g2 = s.SecondSegmentGradientPct;
  s.AvgSecondSegmentGradientPct = R2((g1 + g2) / 2);
  return level_off_oat >= kAbsoluteZeroDegC &&
         s.AvgSecondSegmentGradientPct >= s.RequiredGradientPct;
}

/// Hand-over of the second-segment search to the segment that holds the obstacle.
void NextSegmentAfterSecond() {
  PerformanceState &s = State();
  s.FlightPathSegment = s.ObstaclePathDistanceFt > s.Segment3EndDistanceFt ? 3 : 2;
}

/// One pass of trial weights, each formed from the last by subtracting `step`.
/// Returns false when the search ended off the chart.
bool SearchPass(Segment seg, double step, bool fine) {
  PerformanceState &s = State();
  const TrialVerdict end = StepDownSearch(s.GrossWeightLb, step, [&](double w, int) {
    TakeTrialWeight(w);
    bool found = false;
    if (PathUpdate(seg)) {
      if (fine)
        s.FlightPathSegment = seg == Segment::Second ? 2 : 3;
      s.GrossWeightLb = s.SearchWeightLb; // back to the last weight inside the segment
      found = true;
    }
    const bool met = RequirementMet(seg);
    if (met) {
      found = true;
      if (fine) {
        s.TOWLimitLb[4] = s.GrossWeightLb;
        if (seg != Segment::Final)
          s.ObstacleDistanceCopyFt = s.ObstaclePathDistanceFt;
      }
    }
    if (std::floor(s.MinTakeoffWeightLb) >= std::floor(s.SearchNextWeightLb) && !met)
      return TrialVerdict::OffChart;
    return found ? TrialVerdict::Found : TrialVerdict::NotYet;
  });
  if (end == TrialVerdict::Found)
    return true;
  ObstacleOffChart();
  return false;
}

void ObstacleSearch(Segment seg) {
  PerformanceState &s = State();
  double w0 = s.MaxTakeoffWeightLb;
  for (int i = 1; i <= 3; ++i)
    if (s.TOWLimitLb[i] < w0)
      w0 = s.TOWLimitLb[i];
  s.GrossWeightLb = w0;
  if (PathUpdate(seg)) {
    if (seg == Segment::Second)
      NextSegmentAfterSecond();
    else
      s.FlightPathSegment = 3;
    s.SearchWeightLb = s.GrossWeightLb;
    return;
  }
  if (RequirementMet(seg)) {
    // Met at the start weight: one pound more unless met exactly.
    s.TOWLimitLb[4] = s.AvgSecondSegmentGradientPct == s.RequiredGradientPct ? w0 : w0 + 1;
    if (s.TOWLimitLb[4] > s.MaxTakeoffWeightLb)
      s.TOWLimitLb[4] = s.MaxTakeoffWeightLb;
    return;
  }
  double step = (s.GrossWeightLb - s.MinTakeoffWeightLb) / kCoarseSteps;
  if (!SearchPass(seg, step, false))
    return;
  step /= kFineDivisor;
  s.GrossWeightLb = s.SearchWeightLb; // the last coarse weight that failed
  if (!SearchPass(seg, step, true))
    return;
  if (seg == Segment::Second && s.ObstaclePathDistanceFt > s.Segment2EndDistanceFt)
    NextSegmentAfterSecond();
}

/// The obstacle on the flight path (20 ft higher on a wet runway), then the
/// search of each segment in turn; a search that hands over has moved
/// FlightPathSegment on, so the next test calls the next search.
void Dispatch() {
  PerformanceState &s = State();
  s.ObstacleDistanceCopyFt = s.ObstacleDistanceFt;
  s.ObstaclePathDistanceFt = s.ObstacleDistanceFt;
  s.ObstaclePathHeightFt = s.ObstacleHeightFt;
  if (s.RunwayCondition == kRunwayWet)
    s.ObstaclePathHeightFt += kWetObstacleRaiseFt;
  if (!std::isfinite(s.ObstacleDistanceFt) || !std::isfinite(s.ObstacleHeightFt)) {
    ObstacleOffChart(); // no obstacle that a search could place
    return;
  }
  SelectPathSegment();
  if (s.FlightPathSegment == 0)
    ObsWtLimSeg2();
  if (s.FlightPathSegment == 1)
    ObsWtLimSeg2();
  if (s.FlightPathSegment == 2)
    ObsWtLimLevelSeg();
  if (s.FlightPathSegment == 3)
    ObsWtLimFinalSeg();
}

} // namespace

std::int16_t WholeFeet16(double ft) {
  if (std::isnan(ft))
    return 0;
  const double r = std::nearbyint(ft); // halves to even
  if (r > 32767)
    return 32767;
  if (r < -32768)
    return -32768;
  return static_cast<std::int16_t>(r);
}

void SetupSID() {
  PerformanceState &s = State();
  const double above_field = s.SIDAltitudeFt - s.FieldElevationCopyFt;
  if (!(s.SIDGradientFtPerNm > 0)) {
    // No climb gradient to convert: nothing can be said to meet it.
    ObstacleOffChart();
    return;
  }
  // The distance at which a climb at the SID gradient from the screen height
  // reaches the SID altitude; the obstacle's gross level-off height is then
  // the SID altitude above the field.
  s.ObstacleDistanceFt = (above_field - kScreenHeightFt) * kFtPerNm / s.SIDGradientFtPerNm;
  s.ObstacleHeightFt = above_field - kGrossToNet * s.ObstacleDistanceFt - kScreenHeightFt;
  if (!(above_field > kScreenHeightFt)) {
    // A SID altitude within the screen height of the field is met by any weight.
    s.ObstacleDistanceCopyFt = s.ObstacleDistanceFt;
    s.RequiredGradientPct = -10;
    s.TOWLimitLb[4] = s.MaxTakeoffWeightLb;
    return;
  }
  Dispatch();
}

void SetupObstacle() { Dispatch(); }

void ObsWtLimSeg2() { ObstacleSearch(Segment::Second); }
void ObsWtLimLevelSeg() { ObstacleSearch(Segment::Level); }
void ObsWtLimFinalSeg() { ObstacleSearch(Segment::Final); }

} // namespace zarn
