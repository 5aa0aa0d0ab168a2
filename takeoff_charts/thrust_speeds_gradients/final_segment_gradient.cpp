// Final-segment gradient at the field: reference value from the altitude rows
// (capped by M(T)), gradient per weight row, then wind and anti-ice.
#include "takeoff_charts/thrust_speeds_gradients/chart_curves.h"
#include "takeoff_charts/thrust_speeds_gradients/climb_corrections.h"
#include "takeoff_charts/thrust_speeds_gradients/thrust_speeds_gradients.h"

#include "takeoff_charts/thrust_speeds_gradients/final_segment_gradient_table.inc"

namespace zarn {

namespace {
// Weight rows of the second stage: no 35450-lb row, a last row at 20000 lb.
constexpr double kRowsLb[17] = {35650, 35000, 34000, 33000, 32000, 31000, 30000, 29000, 28000,
                                27000, 26000, 25000, 24000, 23000, 22000, 21000, 20000};
} // namespace

std::span<const NamedCurve> FinalSegmentGradientCurves() { return kFinalSegmentGradientCurveIndex; }

void InterpWeightFinalSegGrad() { InterpWeightRows(kRowsLb); }

void CalcFinalSegGrad() {
  PerformanceState &s = State();
  const double T = s.OATDegC;
  FillSlots(kFinalSegGradFirstStage, 1, T, kFinalSegGradFirstStageOrder);
  const double max_ref = EvaluateCurve(kFinalSegGradMaxRef[0], T, kFinalSegGradMaxRefOrder);
  InterpAltitude2000Ft(s.PressAltFt);
  if (s.ChartResult > max_ref)
    s.ChartResult = max_ref;
  FillSlots(kFinalSegGradSecondStage, 0, s.ChartResult, kFinalSegGradSecondStageOrder);
  InterpWeightFinalSegGrad();
  double G = WindCorrected(s.ChartResult, kFinalSegGradWind, kFinalSegGradWindOrder);
  if (s.EAIOn == 1)
    G = EvaluateCurve(kFinalSegGradAntiIce[0], G, kFinalSegGradAntiIceOrder);
  s.FinalSegmentGradientPct = G;
  s.ChartResult = G;
}

} // namespace zarn
