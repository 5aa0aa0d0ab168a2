#pragma once
// Dry-runway takeoff charts, flaps 20. The V2 chart serves dry and wet
// runways alike. There is no brake-energy limit at flaps 20: the router sets
// that limit to the maximum takeoff weight.

namespace zarn {

/// Climb-limited takeoff weight, flaps 20 → TOWLimitLb(2).
void ClimbWtF20();
/// V2, flaps 20, dry and wet runways → V2Kt.
void CalcV2F20();
/// VR, flaps 20, dry runway → VRKt.
void CalcVRF20();
/// V1, flaps 20, dry runway, slope-corrected → V1Kt.
void CalcV1F20();
/// Takeoff distance, flaps 20, dry runway, with wind, slope and anti-ice → TOFLDryFt.
void CalcTOFLF20();

/// Runway-slope correction of V1Kt (and ChartResult), flaps 20, dry runway.
void CorrV1SlopeF20();
/// Wind, slope and engine anti-ice corrections of TOFLDryFt (and ChartResult).
void CorrTOFLF20();

// Charts: fill the 17 weight rows of one pressure-altitude band at OATDegC and
// interpolate at GrossWeightLb; a band not held gives 0.
void ChartTOFLF20Lo(double band); ///< takeoff distance, bands 0..6000 ft
void ChartTOFLF20Hi(double band); ///< takeoff distance, bands 6000..14000 ft
void ChartV1F20(double band);     ///< V1, bands 0..14000 ft
void ChartVRF20(double band);     ///< VR, bands 0..14000 ft
void ChartV2F20(double band);     ///< V2, bands 0..14000 ft

} // namespace zarn
