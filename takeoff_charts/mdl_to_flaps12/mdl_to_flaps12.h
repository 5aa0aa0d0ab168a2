#pragma once
// Dry-runway takeoff charts, flaps 12.

namespace zarn {

/// Brake-energy-limited takeoff weight, flaps 12 → TOWLimitLb(3).
void BrakeEnergyWtF12();
/// Climb-limited takeoff weight, flaps 12 → TOWLimitLb(2).
void ClimbWtF12();
/// V2, flaps 12, dry and wet runways → V2Kt.
void CalcV2F12();
/// VR, flaps 12, dry runway → VRKt.
void CalcVRF12();
/// V1, flaps 12, dry runway, slope-corrected → V1Kt.
void CalcV1F12();
/// Takeoff distance, flaps 12, dry runway, corrected → TOFLDryFt.
void CalcTOFLF12();

/// Runway-slope correction of V1Kt (and ChartResult), flaps 12, dry runway.
void CorrV1SlopeF12();
/// Wind, slope and engine anti-ice corrections of TOFLDryFt (and ChartResult).
void CorrTOFLF12();

// Charts: fill the 17 weight rows of one pressure-altitude band at OATDegC and
// interpolate at GrossWeightLb; a band not held gives 0.
void ChartV2F12(double band);     ///< V2, bands 0..14000 ft
void ChartVRF12(double band);     ///< VR, bands 0..14000 ft
void ChartV1F12(double band);     ///< V1, bands 0..14000 ft
void ChartTOFLF12Lo(double band); ///< takeoff distance, bands 0..6000 ft
void ChartTOFLF12Hi(double band); ///< takeoff distance, bands 6000..14000 ft

} // namespace zarn
