// Flap- and slat-retraction and en-route climb speeds: straight lines in the
// gross weight, raised by 10 % with surface de-ice.
#include "takeoff_charts/thrust_speeds_gradients/chart_curves.h"
#include "takeoff_charts/thrust_speeds_gradients/thrust_speeds_gradients.h"

#include "takeoff_charts/thrust_speeds_gradients/retract_speeds_table.inc"

namespace zarn {

namespace {
constexpr SumOrder kOrder = SumOrder::HighFirst; // a·W + b
constexpr double kDeIceFactor = 1.1;
} // namespace

std::span<const NamedCurve> RetractSpeedCurves() { return kRetractSpeedsCurveIndex; }

void CalcRetractSpeeds() {
  PerformanceState &s = State();
  const double W = s.GrossWeightLb;
  FillSlots(kRetractSpeedLines, 1, W, kOrder); // Vfr, Vsr, Venr
  if (s.SDIOn == 1)
    StoreSlot(3, s.ChartSlot[3] * kDeIceFactor);
  s.VfrKt = s.ChartSlot[1];
  s.VsrKt = s.ChartSlot[2];
  s.VenrKt = s.ChartSlot[3];
  if (s.SDIOn == 1) {
    s.VfrKt = s.ChartSlot[1] * kDeIceFactor;
    s.VsrKt = s.ChartSlot[2] * kDeIceFactor;
  }
}

} // namespace zarn
