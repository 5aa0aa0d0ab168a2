// First correction pass of the contaminated takeoff distance: wind, then
// slope, for every contaminant and flap setting; then Vmcg and the
// contaminated V1 decide whether the second pass of the contaminant runs.
#include "contaminated_takeoff/contaminated_corrections.h"

#include "contaminated_takeoff/contaminated_routers.h"
#include "contaminated_takeoff/slope_points.h"
#include "core/chart.h"
#include "core/curve_index.h"
#include "core/performance_state.h"
#include "takeoff/chart_curves.h"
#include "takeoff/thrust_speeds_gradients.h"
#include "takeoff_charts/runway_corrections.h"

#include "contaminated_takeoff/tofl_corrections_table.inc"

namespace zarn {

namespace {

// The grid of zero-slope distances: 3500 ft at slot 1, 1000 ft apart.
constexpr double kFirstPointFt = 3500;
constexpr double kPointSpacingFt = 1000;
// V1 must lie at least this far above Vmcg, or the second pass runs.
constexpr double kVmcgMarginKt = 5;

double Rate(const Curve &c, double distance) {
  return EvaluateCurve(c, distance, SumOrder::LowFirst);
}

} // namespace

void InterpSlopePoints(int n) {
  PerformanceState &s = State();
  const double x = s.ChartResult;
  int j = n;
  for (int k = 2; k < n; ++k) {
    if (x < kFirstPointFt + kPointSpacingFt * (k - 1)) {
      j = k;
      break;
    }
  }
  const double xj = kFirstPointFt + kPointSpacingFt * (j - 1);
  const auto &S = s.ChartSlot;
  s.ChartResult = S[j] - (S[j] - S[j - 1]) * (xj - x) / kPointSpacingFt;
}

void InterpSlopeTOFLCntam() { InterpSlopePoints(10); }

void CorrTOFLCntam() {
  PerformanceState &s = State();
  s.ChartResult = s.TOFLContamFt;
  // A tailwind (negative) at the tailwind rate, a headwind at the headwind
  // rate, each of the distance before the step; both rates are feet per knot.
  CorrectForWind(
      s.HeadwindKt, [](double d) { return Rate(kHeadRate, d); },
      [](double d) { return Rate(kTailRate, d); });
  if (s.RunwaySlopePct != 0) {
    FillSlots(kSlopeSlots, 1, s.RunwaySlopePct, SumOrder::LowFirst);
    InterpSlopeTOFLCntam();
  }
  // Stored before Vmcg and V1 reuse the chart block.
  s.TOFLContamFt = s.ChartResult;
  CalcVmcg();
  RouteV1Cntam();
  if (s.VmcgKt + kVmcgMarginKt > s.ContamV1Kt) {
    if (s.RunwayCondition == 2)
      CorrTOFLVmcgCntam2();
    else if (s.RunwayCondition == 3)
      CorrTOFLVmcgCntam3();
    else
      CorrTOFLVmcgCntam4();
  }
}

} // namespace zarn
