// Vmcg and Vmca: the break temperature at the pressure altitude picks the
// low- or high-temperature set; its eight rows (0 … 14000 ft) are
// interpolated at the pressure altitude; Vmca adds 3 kt for flaps 0.
#include "core/run_codes.h"
#include "takeoff_charts/thrust_speeds_gradients/chart_curves.h"
#include "takeoff_charts/thrust_speeds_gradients/thrust_speeds_gradients.h"

#include "takeoff_charts/thrust_speeds_gradients/min_control_speeds_table.inc"

namespace zarn {

namespace {
constexpr double kFlaps0VmcaKt = 3;

double MinControlSpeed(std::span<const Curve> brk, std::span<const Curve> low,
                       std::span<const Curve> high) {
  PerformanceState &s = State();
  const double H = s.PressAltFt; // copies taken at entry
  const double T = s.OATDegC;
  // The field conditions do not change within a Go, and the contaminated
  // distance asks for Vmcg at every trial weight.
  double speed = 0;
  if (RestoreKeptSlots(brk.data(), H, T, speed))
    return s.ChartResult = speed;
  const double tb = EvaluateCurve(brk[0], H, kVmcgBreakOrder);
  const std::span<const Curve> rows = T < tb ? low : high;
  FillSlots(rows, 1, T, kVmcgLowOrder);
  InterpAltitude2000Ft(H);
  KeepSlots(brk.data(), H, T, 1, static_cast<int>(rows.size()), s.ChartResult);
  return s.ChartResult;
}
} // namespace

static_assert(kVmcgBreakOrder == kVmcaBreakOrder && kVmcgLowOrder == kVmcgHighOrder &&
              kVmcgLowOrder == kVmcaLowOrder && kVmcgLowOrder == kVmcaHighOrder);

std::span<const NamedCurve> MinControlSpeedCurves() { return kMinControlSpeedsCurveIndex; }

void CalcVmcg() { State().VmcgKt = MinControlSpeed(kVmcgBreak, kVmcgLow, kVmcgHigh); }

void CalcVmca() {
  PerformanceState &s = State();
  MinControlSpeed(kVmcaBreak, kVmcaLow, kVmcaHigh);
  if (s.FlapIndex == kFlaps0)
    s.ChartResult = s.ChartResult + kFlaps0VmcaKt;
  s.VmcaKt = s.ChartResult;
}

} // namespace zarn
