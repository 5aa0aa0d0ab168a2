#pragma once
// Takeoff thrust settings, retraction, en-route and minimum control speeds,
// and the second- and final-segment climb gradients.

namespace zarn {

/// Takeoff N1 (%) at OATDegC and PressAltFt, by EAIOn → TakeoffN1Pct.
void CalcTakeoffN1();
/// Final-segment N1 (%) at FinalSegmentPressAltFt/FinalSegmentOATDegC → FinalSegmentN1Pct.
void RouteFinalSegN1();
void CalcFinalSegN1EAIOff();
void CalcFinalSegN1EAIOn();
/// Vfr, Vsr and Venr at GrossWeightLb → VfrKt, VsrKt, VenrKt.
void CalcRetractSpeeds();
/// Vmcg at PressAltFt/OATDegC → VmcgKt.
void CalcVmcg();
/// Vmca at PressAltFt/OATDegC by FlapIndex → VmcaKt.
void CalcVmca();
/// Gross second-segment gradient (%) at the given altitude (ft) and temperature (°C).
void CalcSecondSegGradF00(double altitude, double temperature);
void CalcSecondSegGradF12(double altitude, double temperature);
void CalcSecondSegGradF20(double altitude, double temperature);
/// Gross final-segment gradient (%) → FinalSegmentGradientPct.
void CalcFinalSegGrad();
/// Linear interpolation of slots 1..8 (rows 0, 2000, …, 14000 ft) at `altitude`.
void InterpAltitude2000Ft(double altitude);

} // namespace zarn
