// Vref and the approach climb speed: curves in weight, one set for a dry or
// wet runway and one for a contaminated runway.
#include <cmath>
#include <iterator>

#include "core/performance_state.h"
#include "core/run_codes.h"
#include "landing_charts/landing_tables.h"
#include "landing_charts/vref.h"

namespace zarn {

namespace {
#include "landing_charts/landing_speeds_table.inc"

/// Anti-ice or surface de-ice on: the speeds are 1.1 times the curve, once
/// (not 1.21 with both).
bool IcingOn(const PerformanceState &s) { return s.EAIOn == 1 || s.SDIOn == 1; }
} // namespace

double EvaluateDescending(const DescendingCurve &curve, double x) {
  size_t k = 0;
  while (k < curve.above.size() && !(x > curve.above[k]))
    ++k;
  const Piece &p = curve.pieces[k];
  return p.c2 * std::pow(x, 2) + p.c1 * x + p.c0;
}

void CalcVref() {
  PerformanceState &s = State();
  const DescendingCurve &curve = Contaminated(s.RunwayCondition) ? kVrefContam : kVrefDry;
  s.ChartResult = EvaluateDescending(curve, s.GrossWeightLb);
  if (IcingOn(s))
    s.ChartResult = 1.1 * s.ChartResult;
  s.VrefKt = s.ChartResult;
}

void CalcVac() {
  PerformanceState &s = State();
  const double W = s.GrossWeightLb;
  double v = Contaminated(s.RunwayCondition) ? EvaluateDescending(kVacContam, W)
                                             : EvaluateCurve(kVacDry, W, SumOrder::HighFirst);
  if (IcingOn(s))
    v = 1.1 * v;
  s.ApproachClimbSpeedKt = v;
}

} // namespace zarn
