// Landing driver and the bisections over the landing weight.
#include "landing/landing_calc.h"

#include "core/numbers.h"
#include "core/performance_state.h"
#include "core/weight_search.h"
#include "landing/climb_limited_weight.h"
#include "landing/landing_distance.h"
#include "landing_charts/landing_gradients.h"
#include "landing_charts/vref.h"

namespace zarn {

namespace {

/// The search both limits share. Q is the distance or the field length at
/// the trial weight, R the runway. Every comparison is written so that a Q
/// that is not a number counts as not fitting (the walk goes down); the step
/// halves on every trial, so the walk ends after at most 14 trials whatever
/// Q does.
double SearchLimitWeight(double PerformanceState::*quantity, bool field_length) {
  PerformanceState &s = State();
  const double R = s.RunwayLengthFt;
  const double max_w = s.MaxLandingWeightLb, min_w = s.MinLandingWeightLb;
  const auto evaluate = [&](double W) {
    s.GrossWeightLb = W;
    RouteLandDist();
    return s.*quantity;
  };
  double Q = evaluate(max_w);
  if (field_length) {
    // The only test that rounds: half a foot over the runway still fits.
    Q = R0(Q);
    s.LandingFieldLengthFt = Q;
  }
  if (Q <= R)
    return max_w;
  Q = evaluate(min_w);
  if (!(Q <= R)) {
    if (!field_length)
      s.OffChart = -1;
    return 0;
  }
  // Trials 25000, then up or down by 2500, 1250, 625 … lb: each step
  // half the last, up when the quantity is short of the runway.
  double step = (max_w - min_w) / 2;
  double next_step = step / 2;
  double limit = 0;
  StepDownSearch(max_w, step, [&](double W, int) {
    // The last trial is still evaluated.
    const bool last = next_step < 0.5;
    Q = evaluate(W);
    if (last || Q == R) {
      limit = W;
      return TrialVerdict::Found;
    }
    step = Q < R ? -next_step : next_step;
    next_step = next_step / 2;
    return TrialVerdict::NotYet;
  });
  return limit > max_w ? max_w : limit;
}

} // namespace

void FindWtLimLandDist() {
  State().LDWLimitDistanceLb = SearchLimitWeight(&PerformanceState::LandingDistanceFt, false);
}

void FindWtLimFieldLen() {
  State().LDWLimitFieldLengthLb = SearchLimitWeight(&PerformanceState::LandingFieldLengthFt, true);
}

void LandingCalc() {
  PerformanceState &s = State();
  LandClimbWt();
  s.LDWLimitClimbLb = R0(s.LDWLimitClimbLb);
  FindWtLimLandDist();
  FindWtLimFieldLen();
  s.LDWLimitDistanceLb = R0(s.LDWLimitDistanceLb);
  s.LDWLimitFieldLengthLb = R0(s.LDWLimitFieldLengthLb);
  // The results are given at the entered weight, whatever the limits are.
  s.GrossWeightLb =
      s.ProposedWeightLb >= s.MinLandingWeightLb ? s.ProposedWeightLb : s.MaxLandingWeightLb;
  RouteLandDist();
  s.LandingFieldLengthFt = R0(s.LandingFieldLengthFt);
  CalcApprClimbGrad();
  CalcLandClimbGrad();
  s.ApproachClimbGradientPct = R1(s.ApproachClimbGradientPct);
  s.LandingClimbGradientPct = R1(s.LandingClimbGradientPct);
  CalcVref();
  CalcVac();
  s.VrefKt = R1(s.VrefKt);
  s.ApproachClimbSpeedKt = R1(s.ApproachClimbSpeedKt);
}

} // namespace zarn
