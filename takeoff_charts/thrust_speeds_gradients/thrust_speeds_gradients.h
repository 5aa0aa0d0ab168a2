#pragma once
// Takeoff thrust settings, retraction, en-route and minimum control speeds,
// and the second- and final-segment climb gradients.

namespace zarn {

/// Takeoff N1 (%) at OATDegC and PressAltFt, by EAIOn → TakeoffN1Pct.
void CalcTakeoffN1();
/// Rows 0 … 6000 ft in slots 1..7 at `altitude`; the 6000-ft row from there up.
void InterpAltitudeTakeoffN1(double altitude);

/// Final-segment N1 (%) at FinalSegmentPressAltFt/FinalSegmentOATDegC → FinalSegmentN1Pct.
void RouteFinalSegN1();
void CalcFinalSegN1EAIOff();
void CalcFinalSegN1EAIOn();
/// Rows 0 … 12000 ft in slots 1..13 at `altitude`; the 12000-ft row from there up.
void InterpAltitudeFinalSegN1(double altitude);
/// Rows 8000, 9000, 10000 ft in slots 1..3 at `altitude`; flat outside.
void InterpAltitudeFinalSegN1High(double altitude);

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
/// Weight rows 35650, 35450, 35000 … 28000, 26000 … 21000, 20000 lb at GrossWeightLb.
void InterpWeightSecondSegGrad();

/// Gross final-segment gradient (%) → FinalSegmentGradientPct.
void CalcFinalSegGrad();
/// Weight rows 35650, 35000, 34000 … 21000, 20000 lb at GrossWeightLb.
void InterpWeightFinalSegGrad();

/// Linear interpolation of slots 1..8 (rows 0, 2000, …, 14000 ft) at `altitude`.
void InterpAltitude2000Ft(double altitude);

} // namespace zarn
