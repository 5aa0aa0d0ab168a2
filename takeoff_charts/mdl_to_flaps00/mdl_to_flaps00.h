#pragma once
// Dry-runway takeoff charts, flaps 0.

namespace zarn {

/// Brake-energy-limited takeoff weight, flaps 0 → TOWLimitLb(3).
void BrakeEnergyWtF00();
/// Climb-limited takeoff weight, flaps 0 → TOWLimitLb(2).
void ClimbWtF00();
/// V2, flaps 0, dry and wet runways → V2Kt.
void CalcV2F00();
/// VR, flaps 0, dry runway → VRKt.
void CalcVRF00();
/// V1, flaps 0, dry runway, slope-corrected → V1Kt.
void CalcV1F00();
/// Takeoff distance, flaps 0, dry runway, with wind, slope and anti-ice → TOFLDryFt.
void CalcTOFLF00();

/// Runway-slope correction of V1Kt (and ChartResult), flaps 0, dry runway.
void CorrV1SlopeF00();
/// Wind, slope and engine anti-ice corrections of TOFLDryFt (and ChartResult).
void CorrTOFLF00();

// Charts: fill the weight rows of one pressure-altitude band at OATDegC and
// interpolate at GrossWeightLb; a band not held gives 0.
void ChartTOFLF00Lo(double band); ///< takeoff distance, bands 0..6000 ft
void ChartTOFLF00Hi(double band); ///< takeoff distance, bands 6000..14000 ft
void ChartV1F00(double band);
void ChartVRF00(double band);
void ChartV2F00(double band);

} // namespace zarn
