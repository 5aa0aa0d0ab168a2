// Final-segment N1 at the level-off conditions: the base rows interpolated
// and capped, never above the interpolated ceiling rows.
#include "takeoff_charts/thrust_speeds_gradients/chart_curves.h"
#include "takeoff_charts/thrust_speeds_gradients/thrust_speeds_gradients.h"

#include "takeoff_charts/thrust_speeds_gradients/final_segment_n1_table.inc"

namespace zarn {

namespace {
constexpr double kCapEAIOffPct = 104.9;
constexpr double kCapEAIOnPct = 103.7;

// Steps 1..7 of both chart procedures; the ceiling interpolator differs.
void FinalSegN1(std::span<const Curve> base, std::span<const Curve> ceiling, double cap,
                void (*interp_ceiling)(double)) {
  PerformanceState &s = State();
  const double T = s.FinalSegmentOATDegC;
  const double H = s.FinalSegmentPressAltFt;
  FillSlots(base, 1, T, kFinalSegN1OffBaseOrder);
  InterpAltitudeFinalSegN1(H);
  if (s.ChartResult > cap)
    s.ChartResult = cap;
  s.FinalSegmentN1Pct = s.ChartResult;
  FillSlots(ceiling, 1, T, kFinalSegN1OffBaseOrder);
  interp_ceiling(H);
  if (s.FinalSegmentN1Pct > s.ChartResult)
    s.FinalSegmentN1Pct = s.ChartResult;
}
} // namespace

static_assert(kFinalSegN1OffBaseOrder == kFinalSegN1OffCeilingOrder &&
              kFinalSegN1OffBaseOrder == kFinalSegN1OnBaseOrder &&
              kFinalSegN1OffBaseOrder == kFinalSegN1OnCeilingOrder); // c0 + c1·T + c2·T²

std::span<const NamedCurve> FinalSegmentN1Curves() { return kFinalSegmentN1CurveIndex; }

void InterpAltitudeFinalSegN1(double altitude) {
  // Rows 0 … 12000 ft in slots 1..13; no extension above the 12000-ft row.
  State().ChartResult = InterpolateRows({std::span(kAltitudeRowsFt).first(13), 1,
                                         RowOrder::Ascending, RowEnds::HoldLast,
                                         RowArithmetic::ProductFirst},
                                        altitude);
}

void InterpAltitudeFinalSegN1High(double altitude) {
  // Rows 8000, 9000, 10000 ft in slots 1..3, flat below and above.
  State().ChartResult = InterpolateRows({std::span(kAltitudeRowsFt).subspan(8, 3), 1,
                                         RowOrder::Ascending, RowEnds::HoldBoth,
                                         RowArithmetic::ProductFirst},
                                        altitude);
}

void CalcFinalSegN1EAIOff() {
  FinalSegN1(kFinalSegN1OffBase, kFinalSegN1OffCeiling, kCapEAIOffPct, InterpAltitudeFinalSegN1);
}

void CalcFinalSegN1EAIOn() {
  FinalSegN1(kFinalSegN1OnBase, kFinalSegN1OnCeiling, kCapEAIOnPct, InterpAltitudeFinalSegN1High);
}

void RouteFinalSegN1() {
  if (State().EAIOn == 0)
    CalcFinalSegN1EAIOff();
  else
    CalcFinalSegN1EAIOn();
}

} // namespace zarn
