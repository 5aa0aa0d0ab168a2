#include "takeoff/takeoff_calc.h"

#include "core/air_data.h"
#include "core/numbers.h"
#include "core/performance_state.h"
#include "core/run_codes.h"
#include "landing_charts/vref.h"
#include "takeoff/field_length_limits.h"
#include "takeoff/flight_path.h"
#include "takeoff/obstacle_limits.h"
#include "takeoff/takeoff_routers.h"
#include "takeoff_charts/thrust_speeds_gradients/thrust_speeds_gradients.h"

namespace zarn {

namespace {

constexpr double kWetObstacleRaiseFt = 20;
constexpr double kMinShownSecondSegmentPct = 2.4;
// The off-chart mark of a contaminated-runway speed chart not made yet.
constexpr double kOffChartSpeedKt = 9999;

bool HasObstacle() {
  const int mode = State().ObsSIDMode;
  return mode == kClimbSID || mode == kClimbObstacle;
}

/// A climb or brake-energy limit above the maximum is lowered to it; below
/// the minimum it is 0 and the run is off the chart. Returns false then.
bool CapLimit(int element) {
  PerformanceState &s = State();
  if (s.TOWLimitLb[element] > s.MaxTakeoffWeightLb)
    s.TOWLimitLb[element] = s.MaxTakeoffWeightLb;
  if (!(s.TOWLimitLb[element] >= s.MinTakeoffWeightLb)) {
    s.TOWLimitLb[element] = 0;
    s.OffChart = -1;
    return false;
  }
  return true;
}

void FieldLengthLimit() {
  const int condition = State().RunwayCondition;
  if (condition == kRunwayDry)
    FindWtLimTOFLDry();
  if (condition == kRunwayWet)
    FindWtLimTOFLWet();
  if (Contaminated(condition))
    FindWtLimTOFLContam();
}

void ObstacleLimit() {
  PerformanceState &s = State();
  if (s.ObsSIDMode == kClimbSID)
    SetupSID();
  else if (s.ObsSIDMode == kClimbObstacle)
    SetupObstacle();
  if (s.TOWLimitLb[4] > s.MaxTakeoffWeightLb)
    s.TOWLimitLb[4] = s.MaxTakeoffWeightLb;
  if (!HasObstacle()) {
    // Neither SID nor obstacle (any other mode counts as neither).
    s.RequiredGradientPct = -10;
    s.LevelOffHeightFt = 400;
    s.TOWLimitLb[4] = s.MaxTakeoffWeightLb;
  } else if (!(s.TOWLimitLb[4] >= s.MinTakeoffWeightLb)) {
    s.OffChart = -1;
  }
}

/// The least limit, then the maximum weight and a lower proposed weight.
void GoverningWeight() {
  PerformanceState &s = State();
  s.GrossWeightLb = s.TOWLimitLb[1];
  for (int i = 2; i <= 4; ++i)
    if (s.TOWLimitLb[i] < s.GrossWeightLb)
      s.GrossWeightLb = s.TOWLimitLb[i];
  if (s.GrossWeightLb > s.MaxTakeoffWeightLb)
    s.GrossWeightLb = s.MaxTakeoffWeightLb;
  if (s.ProposedWeightLb != 0 && s.GrossWeightLb > s.ProposedWeightLb)
    s.GrossWeightLb = s.ProposedWeightLb;
}

void TakeoffDistance() {
  PerformanceState &s = State();
  RouteTOFL();
  if (s.TOFLFt > s.RunwayLengthFt)
    s.TOFLFt = s.RunwayLengthFt;
  // A field-length-limited takeoff uses the whole runway.
  if (s.GrossWeightLb == s.TOWLimitLb[1] && s.GrossWeightLb < s.MaxTakeoffWeightLb)
    s.TOFLFt = s.RunwayLengthFt;
}

/// V1, VR and V2; V1 never above VR and at least Vmcg + 5 unless that exceeds VR.
void Speeds() {
  PerformanceState &s = State();
  RouteV1();
  RouteVR();
  RouteV2();
  // A contaminated-runway speed at the off-chart mark is no speed: the run
  // ends off the chart rather than show it, or a V1 cut down to VR.
  if (Contaminated(s.RunwayCondition) &&
      (s.V1Kt >= kOffChartSpeedKt || s.VRKt >= kOffChartSpeedKt || s.V2Kt >= kOffChartSpeedKt))
    s.OffChart = -1;
  s.V1Kt = R0(s.V1Kt);
  s.VRKt = R0(s.VRKt);
  if (s.V1Kt > s.VRKt)
    s.V1Kt = s.VRKt;
  CalcVmcg();
  s.VmcgKt = R0(s.VmcgKt);
  CalcVmca();
  if (s.VmcgKt + 5 > s.V1Kt) {
    s.V1Kt = s.VmcgKt + 5;
    if (s.V1Kt > s.VRKt)
      s.V1Kt = s.VRKt;
  }
  CalcRetractSpeeds();
  s.VftoKt = s.FlapIndex == kFlaps0 ? s.V2Kt : s.VsrKt;
}

/// Level-off height from the obstacle (at its path distance of the limit
/// weight), thrust, and the level-off altitude and temperature.
void LevelOff() {
  PerformanceState &s = State();
  if (!HasObstacle()) {
    s.LevelOffHeightFt = 400;
  } else {
    s.ObstaclePathDistanceFt = s.ObstacleDistanceCopyFt;
    s.ObstaclePathHeightFt = s.ObstacleHeightFt;
    if (s.RunwayCondition == kRunwayWet)
      s.ObstaclePathHeightFt += kWetObstacleRaiseFt;
    CalcLevelOffHeight();
  }
  CalcTakeoffN1();
  TempCorrLevelOffHt();
  s.LevelOffPressAltFt = s.PressAltFt + s.TrueLevelOffHeightFt;
  s.FinalSegmentPressAltFt = s.LevelOffPressAltFt;
  s.FinalSegmentOATDegC = s.OATDegC - 2 * s.TrueLevelOffHeightFt / 1000;
}

void RoundResults() {
  PerformanceState &s = State();
  s.PressAltFt = R0(s.PressAltFt);
  s.TOFLFt = R0(s.TOFLFt);
  for (double *v : {&s.SecondSegmentGradientPct, &s.AvgSecondSegmentGradientPct,
                    &s.RequiredGradientPct, &s.FinalSegmentGradientPct, &s.V1Kt})
    *v = R1(*v);
  for (double *v : {&s.VRKt, &s.V2Kt, &s.VfrKt, &s.VsrKt, &s.VftoKt, &s.VmcaKt, &s.VmcgKt,
                    &s.VenrKt, &s.VrefKt})
    *v = R0(*v);
  s.TakeoffN1Pct = R1(s.TakeoffN1Pct);
  s.FinalSegmentN1Pct = R1(s.FinalSegmentN1Pct);
  s.LevelOffPressAltFt = R0(s.LevelOffPressAltFt);
  if (s.SecondSegmentGradientPct < kMinShownSecondSegmentPct)
    s.SecondSegmentGradientPct = kMinShownSecondSegmentPct;
  s.ObstacleDistanceFt = R0(s.ObstacleDistanceFt);
  s.ObstacleDistanceCopyFt = R0(s.ObstacleDistanceCopyFt);
  s.LevelOffHeightFt = R0(s.LevelOffHeightFt);
  s.FinalSegmentOATDegC = R1(s.FinalSegmentOATDegC);
  s.FinalSegmentPressAltFt = R0(s.FinalSegmentPressAltFt);
}

/// V2 for the same weight at the level-off altitude and temperature; the
/// altitude is held at the charts' highest band, so V2 never fades toward 0
/// above the charts. The field values are put back.
void LevelOffV2() {
  PerformanceState &s = State();
  const double field_alt = s.PressAltFt;
  const double field_oat = s.OATDegC;
  const double top = LevelOffV2TopBandFt(s.RunwayCondition);
  s.OATDegC = s.FinalSegmentOATDegC;
  s.PressAltFt = s.FinalSegmentPressAltFt > top ? top : s.FinalSegmentPressAltFt;
  RouteV2();
  s.PressAltFt = field_alt;
  s.OATDegC = field_oat;
}

} // namespace

double LevelOffV2TopBandFt(int runway_condition) {
  return Contaminated(runway_condition) ? 10000 : 14000;
}

void TakeoffCalc() {
  PerformanceState &s = State();
  s.OffChart = 0;
  s.ISATempDegC = ISATemperatureDegC(s.PressAltFt);
  s.ISADeviationDegC = s.OATDegC - s.ISATempDegC;
  RouteClimbWt();
  if (!CapLimit(2))
    return;
  RouteBrakeEnergyWt();
  if (!CapLimit(3))
    return;
  FieldLengthLimit();
  ObstacleLimit();
  GoverningWeight();
  TakeoffDistance();
  RouteSecondSegGrad(s.PressAltFt, s.OATDegC);
  Speeds();
  LevelOff();
  CalcFinalSegGrad();
  RouteFinalSegN1();
  CalcVref();
  RoundResults();
  LevelOffV2();
}

} // namespace zarn
