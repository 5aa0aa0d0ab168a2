// Landing distance by runway condition, the dry distance entry and its
// corrections.
#include "landing/landing_distance.h"

#include <cmath>
#include <iterator>

#include "core/chart.h"
#include "core/performance_state.h"
#include "core/run_codes.h"
#include "landing/contaminated_landing.h"
#include "landing_charts/landing_tables.h"

namespace zarn {

namespace {
#include "landing/landing_corrections_table.inc"

double At(const Curve &c, double x) { return EvaluateCurve(c, x, SumOrder::LowFirst); }
} // namespace

void RouteLandDist() {
  PerformanceState &s = State();
  CalcLandDist();
  s.LandingFieldLengthFt = s.LandingDistanceFt / 0.6;
  s.DryLandingDistanceFt = s.LandingDistanceFt;
  s.DryLandingFieldLengthFt = s.LandingFieldLengthFt;
  if (s.RunwayCondition == kRunwayWet) {
    s.LandingDistanceFt = 1.15 * s.LandingDistanceFt;
    s.LandingFieldLengthFt = s.LandingDistanceFt / 0.6;
  } else if (Contaminated(s.RunwayCondition)) {
    RouteLandDistCntam();
    s.LandingDistanceFt = s.ContamLandingDistanceFt;
    s.LandingFieldLengthFt = s.ContamLandingDistanceFt / 0.6;
  }
  if (s.RunwayCondition >= kRunwayWet) {
    // Never less than the wet runway needs.
    if (1.15 * s.DryLandingDistanceFt > s.LandingDistanceFt)
      s.LandingDistanceFt = 1.15 * s.DryLandingDistanceFt;
    if (1.15 * s.DryLandingFieldLengthFt > s.LandingFieldLengthFt)
      s.LandingFieldLengthFt = 1.15 * s.DryLandingFieldLengthFt;
  }
}

void CalcLandDist() {
  PerformanceState &s = State();
  void (*chart)(double) = s.PressAltFt < 7000 ? ChartLandDistLo : ChartLandDistHi;
  const double A = std::floor(s.PressAltFt / 1000) * 1000;
  chart(A);
  const double c1 = s.ChartResult;
  chart(A + 1000);
  const double c2 = s.ChartResult;
  s.ChartResult = c1 + (s.PressAltFt - A) / 1000 * (c2 - c1);
  s.LandingDistanceFt = s.ChartResult;
  CorrLandDist();
}

void CorrLandDist() {
  PerformanceState &s = State();
  const double D = s.LandingDistanceFt;
  s.ChartResult = D;
  // Slope: the first percent from the first curve at the chart distance,
  // every further percent from the second curve at the distance after it.
  const double S = s.RunwaySlopePct;
  if (S < 0 && S >= -1) {
    s.ChartResult = D + At(kD1, D) * S;
  } else if (S < -1) {
    const double Y = D + At(kD1, D) * -1;
    s.ChartResult = Y + At(kD2, Y) * (S + 1);
  } else if (S > 0 && S <= 1) {
    s.ChartResult = D + At(kU1, D) * S;
  } else if (S > 1) {
    const double Y = D + At(kU1, D) * 1;
    s.ChartResult = Y + At(kU2, Y) * (S - 1);
  }
  // Wind, by the full component, at the slope-corrected distance.
  const double W = s.HeadwindKt, X = s.ChartResult;
  if (W > 0)
    s.ChartResult = X + At(kHW, X) * W;
  else if (W < 0)
    s.ChartResult = X + At(kTW, X) * W;
  if (s.ASKOperative == 0)
    s.ChartResult = At(kASK, s.ChartResult);
  if (s.EAIOn == 1 || s.SDIOn == 1)
    s.ChartResult = 1.2 * s.ChartResult;
  s.LandingDistanceFt = s.ChartResult;
}

} // namespace zarn
