// Second-segment gradient, flaps 0, 12 and 20: the boundary temperature picks
// the low- or high-temperature first stage at the argument altitude; the
// reference value goes through the weight rows; then wind, and anti-ice above
// its threshold temperature.
#include "takeoff_charts/thrust_speeds_gradients/chart_curves.h"
#include "takeoff_charts/thrust_speeds_gradients/climb_corrections.h"
#include "takeoff_charts/thrust_speeds_gradients/thrust_speeds_gradients.h"

namespace zarn {

namespace f20 {
#include "takeoff_charts/thrust_speeds_gradients/second_segment_gradient_f20_table.inc"
}
namespace f12 {
#include "takeoff_charts/thrust_speeds_gradients/second_segment_gradient_f12_table.inc"
}
namespace f00 {
#include "takeoff_charts/thrust_speeds_gradients/second_segment_gradient_f00_table.inc"
}

namespace {

// Weight rows of the second stage: a 35450-lb row, no 27000-lb row, a last row at 20000 lb.
constexpr double kRowsLb[17] = {35650, 35450, 35000, 34000, 33000, 32000, 31000, 30000, 29000,
                                28000, 26000, 25000, 24000, 23000, 22000, 21000, 20000};

struct Member {
  std::span<const Curve> tb, low, high, grad, wind, ta, anti_ice;
  SumOrder tb_order, low_order, high_order, grad_order, wind_order, ta_order, anti_ice_order;
};

#define ZARN_MEMBER(ns)                                                                            \
  Member {                                                                                         \
    ns::kSecondSegTB, ns::kSecondSegLow, ns::kSecondSegHigh, ns::kSecondSegGrad,                   \
        ns::kSecondSegWind, ns::kSecondSegTA, ns::kSecondSegAntiIce, ns::kSecondSegTBOrder,        \
        ns::kSecondSegLowOrder, ns::kSecondSegHighOrder, ns::kSecondSegGradOrder,                  \
        ns::kSecondSegWindOrder, ns::kSecondSegTAOrder, ns::kSecondSegAntiIceOrder                 \
  }

const Member kF20 = ZARN_MEMBER(f20);
const Member kF12 = ZARN_MEMBER(f12);
const Member kF00 = ZARN_MEMBER(f00);
#undef ZARN_MEMBER

void CalcSecondSegGrad(const Member &m, double h, double T) {
  PerformanceState &s = State();
  const double tb = EvaluateCurve(m.tb[0], h, m.tb_order);
  if (T < tb)
    FillSlots(m.low, 1, T, m.low_order);
  else
    FillSlots(m.high, 1, T, m.high_order);
  InterpAltitude2000Ft(h);
  FillSlots(m.grad, 0, s.ChartResult, m.grad_order);
  InterpWeightSecondSegGrad();
  double G = WindCorrected(s.ChartResult, m.wind, m.wind_order);
  s.ChartResult = G;
  // The threshold is tested from the top with strict greater-than: an
  // altitude on a breakpoint takes the piece below.
  if (T > EvaluateCurveBelow(m.ta[0], h, m.ta_order) && s.EAIOn == 1) {
    G = EvaluateCurve(m.anti_ice[0], G, m.anti_ice_order);
    s.ChartResult = G;
  }
  s.SecondSegmentGradientPct = G;
}

} // namespace

std::span<const NamedCurve> SecondSegmentGradientCurves(int flaps) {
  if (flaps == 20)
    return f20::kSecondSegmentGradientF20CurveIndex;
  if (flaps == 12)
    return f12::kSecondSegmentGradientF12CurveIndex;
  return f00::kSecondSegmentGradientF00CurveIndex;
}

void InterpWeightSecondSegGrad() { InterpWeightRows(kRowsLb); }

void CalcSecondSegGradF20(double altitude, double temperature) {
  CalcSecondSegGrad(kF20, altitude, temperature);
}
void CalcSecondSegGradF12(double altitude, double temperature) {
  CalcSecondSegGrad(kF12, altitude, temperature);
}
void CalcSecondSegGradF00(double altitude, double temperature) {
  CalcSecondSegGrad(kF00, altitude, temperature);
}

} // namespace zarn
