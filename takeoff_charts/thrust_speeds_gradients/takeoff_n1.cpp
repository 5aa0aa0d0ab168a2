// Takeoff N1: the altitude value from seven rows (0 … 6000 ft), limited by
// the low-altitude curve up to 5000 ft and the high-altitude curve above,
// capped at 103 %.
#include "takeoff_charts/thrust_speeds_gradients/chart_curves.h"
#include "takeoff_charts/thrust_speeds_gradients/thrust_speeds_gradients.h"

#include "takeoff_charts/thrust_speeds_gradients/takeoff_n1_table.inc"

namespace zarn {

namespace {
constexpr SumOrder kOrder = SumOrder::HighFirst; // a·T² + b·T + c
constexpr double kMaxN1Pct = 103;
} // namespace

std::span<const NamedCurve> TakeoffN1Curves() { return kTakeoffN1CurveIndex; }

void InterpAltitudeTakeoffN1(double altitude) {
  // Rows 0 … 6000 ft in slots 1..7; no extension above the 6000-ft row.
  State().ChartResult = InterpolateRows({std::span(kAltitudeRowsFt).first(7), 1,
                                         RowOrder::Ascending, RowEnds::HoldLast,
                                         RowArithmetic::ProductFirst},
                                        altitude);
}

void CalcTakeoffN1() {
  PerformanceState &s = State();
  const bool on = s.EAIOn != 0;
  const std::span<const Curve> rows =
      on ? std::span<const Curve>(kTakeoffN1OnRows) : std::span<const Curve>(kTakeoffN1OffRows);
  const std::span<const Curve> limits =
      on ? std::span<const Curve>(kTakeoffN1OnLimits) : std::span<const Curve>(kTakeoffN1OffLimits);
  FillSlots(rows, 1, s.OATDegC, kOrder);
  InterpAltitudeTakeoffN1(s.PressAltFt);
  const double low_limit = EvaluateCurve(limits[0], s.OATDegC, kOrder);
  const double high_limit = EvaluateCurve(limits[1], s.OATDegC, kOrder);
  if (s.PressAltFt <= 5000) {
    if (s.ChartResult > low_limit)
      s.ChartResult = low_limit;
  } else if (s.ChartResult > high_limit) {
    s.ChartResult = high_limit;
  }
  if (s.ChartResult > kMaxN1Pct)
    s.ChartResult = kMaxN1Pct;
  s.TakeoffN1Pct = s.ChartResult;
}

} // namespace zarn
