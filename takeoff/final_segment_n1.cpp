// Final-segment N1 at the level-off conditions: the base rows interpolated
// and capped, never above the interpolated ceiling rows.
#include "takeoff/chart_curves.h"
#include "takeoff/thrust_speeds_gradients.h"

#include "takeoff/final_segment_n1_table.inc"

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
  PerformanceState &s = State();
  const auto &S = s.ChartSlot;
  // Rows 0 … 12000 ft in slots 1..13; no extension above the 12000-ft row.
  for (int k = 1; k <= 12; ++k) {
    if (altitude < 1000.0 * k) {
      s.ChartResult = S[k + 1] - (S[k + 1] - S[k]) * (1000.0 * k - altitude) / 1000;
      return;
    }
  }
  s.ChartResult = S[13];
}

void InterpAltitudeFinalSegN1High(double altitude) {
  PerformanceState &s = State();
  const auto &S = s.ChartSlot;
  // Rows 8000, 9000, 10000 ft in slots 1..3, flat below and above.
  if (altitude <= 8000)
    s.ChartResult = S[1];
  else if (altitude < 9000)
    s.ChartResult = S[2] - (S[2] - S[1]) * (9000 - altitude) / 1000;
  else if (altitude < 10000)
    s.ChartResult = S[3] - (S[3] - S[2]) * (10000 - altitude) / 1000;
  else
    s.ChartResult = S[3];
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
