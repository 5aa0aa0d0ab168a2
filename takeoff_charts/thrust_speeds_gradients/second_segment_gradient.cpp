// Second-segment gradient, flaps 0, 12 and 20: the boundary temperature picks
// the low- or high-temperature first stage at the argument altitude; the
// reference value goes through the weight rows; then wind, and anti-ice above
// its threshold temperature.
#include <cmath>
#include <iterator>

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

// The second stage fills slots 0..16, over every slot the first stage
// fills (1..8), so the slots a gradient leaves are the second stage's alone.
// Eight altitude rows in the first stage.
#define ZARN_STAGES_OVERLAP(ns)                                                                    \
  static_assert(std::size(ns::kSecondSegGrad) == 17 && std::size(ns::kSecondSegLow) == 8 &&        \
                std::size(ns::kSecondSegHigh) == 8)
ZARN_STAGES_OVERLAP(f00);
ZARN_STAGES_OVERLAP(f12);
ZARN_STAGES_OVERLAP(f20);
#undef ZARN_STAGES_OVERLAP

namespace {

/// Below this magnitude of the argument no curve of the two stages can give
/// an infinity: every coefficient is below 1e100, and five terms of at most
/// 1e100 · (1e50)⁴ stay finite.
constexpr double kNoOverflowArgument = 1e50;

constexpr bool CoefficientsBelow(std::span<const Curve> curves, double limit) {
  for (const Curve &c : curves)
    for (const Piece &p : c.pieces)
      for (double k : {p.c0, p.c1, p.c2, p.c3, p.c4})
        if (!(k < limit && -k < limit))
          return false;
  return true;
}

#define ZARN_COEFFICIENTS_BELOW(ns)                                                                \
  static_assert(CoefficientsBelow(ns::kSecondSegLow, 1e100) &&                                     \
                CoefficientsBelow(ns::kSecondSegHigh, 1e100) &&                                    \
                CoefficientsBelow(ns::kSecondSegGrad, 1e100))
ZARN_COEFFICIENTS_BELOW(f00);
ZARN_COEFFICIENTS_BELOW(f12);
ZARN_COEFFICIENTS_BELOW(f20);
#undef ZARN_COEFFICIENTS_BELOW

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

/// The weight rows of the second stage at (h, T) in slots 0..16, and whether
/// T is above the anti-ice threshold at h: nothing here depends on the
/// weight, so a Go keeps them for the trial weights of its searches (the
/// second stage fills every slot the first stage filled).
bool WeightRows(const Member &m, double h, double T) {
  double above = 0;
  if (RestoreKeptSlots(&m, h, T, above))
    return above != 0;
  PerformanceState &s = State();
  const double tb = EvaluateCurve(m.tb[0], h, m.tb_order);
  const bool low = T < tb;
  const std::span<const Curve> first = low ? m.low : m.high;
  const SumOrder first_order = low ? m.low_order : m.high_order;
  if (std::fabs(T) < kNoOverflowArgument) {
    // The altitude rows read only the pair around h, and the second stage
    // fills every slot of the first; only a reference value too large for
    // the second stage's check to pass needs the other rows as a fresh
    // first stage leaves them (no row can fail its check at this T).
    const int pair = Altitude2000FtPairSlot(h);
    FillSlots(first.subspan(static_cast<std::size_t>(pair - 1), 2), pair, T, first_order);
    InterpAltitude2000Ft(h);
    if (!(std::fabs(s.ChartResult) < kNoOverflowArgument))
      FillSlots(first, 1, T, first_order);
  } else {
    FillSlots(first, 1, T, first_order);
    InterpAltitude2000Ft(h);
  }
  FillSlots(m.grad, 0, s.ChartResult, m.grad_order);
  // The threshold is tested from the top with strict greater-than: an
  // altitude on a breakpoint takes the piece below.
  above = T > EvaluateCurveBelow(m.ta[0], h, m.ta_order) ? 1 : 0;
  KeepSlots(&m, h, T, 0, static_cast<int>(m.grad.size()), above);
  return above != 0;
}

void CalcSecondSegGrad(const Member &m, double h, double T) {
  PerformanceState &s = State();
  const bool above_anti_ice_threshold = WeightRows(m, h, T);
  InterpWeightSecondSegGrad();
  double G = WindCorrected(s.ChartResult, m.wind, m.wind_order);
  s.ChartResult = G;
  if (above_anti_ice_threshold && s.EAIOn == 1) {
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
