// First correction pass of the contaminated takeoff distance: wind, then
// slope, for every contaminant and flap setting; then Vmcg and the
// contaminated V1 decide whether the second pass of the contaminant runs.
#include "contaminated_takeoff/contaminated_corrections.h"

#include <span>

#include "contaminated_takeoff/contaminated_routers.h"
#include "contaminated_takeoff/slope_points.h"
#include "core/chart.h"
#include "core/curve_index.h"
#include "core/performance_state.h"
#include "core/run_codes.h"
#include "takeoff_charts/thrust_speeds_gradients/thrust_speeds_gradients.h"
#include "takeoff_charts/runway_corrections.h"

#include "contaminated_takeoff/tofl_corrections_table.inc"

namespace zarn {

namespace {

// The zero-slope distances of the slope points, ft: slot 1 holds 3500 ft.
constexpr double kSlopePointsFt[] = {3500, 4500, 5500, 6500, 7500, 8500, 9500, 10500, 11500, 12500};
// V1 must lie at least this far above Vmcg, or the second pass runs.
constexpr double kVmcgMarginKt = 5;

double Rate(const Curve &c, double distance) {
  return EvaluateCurve(c, distance, SumOrder::LowFirst);
}

SecondPassObserver second_pass_observer = nullptr;

} // namespace

void ObserveSecondPass(SecondPassObserver observer) { second_pass_observer = observer; }

void InterpSlopePoints(int n) {
  // The segment below the first point strictly above the distance, the
  // outer segments extended; the difference scaled by the distance short of
  // the upper point, then divided by the spacing.
  State().ChartResult =
      InterpolateRows({std::span(kSlopePointsFt).first(static_cast<size_t>(n)), 1,
                       RowOrder::Ascending, RowEnds::Extend, RowArithmetic::ProductFirst},
                      State().ChartResult);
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
  SecondPassRecord pass;
  pass.before_ft = s.TOFLContamFt;
  pass.ran = s.VmcgKt + kVmcgMarginKt > s.ContamV1Kt;
  if (pass.ran) {
    if (s.RunwayCondition == kRunwaySlushGroup)
      CorrTOFLVmcgCntam2();
    else if (s.RunwayCondition == kRunwayCompactedSnow)
      CorrTOFLVmcgCntam3();
    else
      CorrTOFLVmcgCntam4();
  }
  pass.after_ft = s.TOFLContamFt;
  if (second_pass_observer)
    second_pass_observer(pass);
}

} // namespace zarn
