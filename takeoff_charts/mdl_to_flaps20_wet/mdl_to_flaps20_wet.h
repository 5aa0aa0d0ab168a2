#pragma once
// Wet-runway takeoff charts, flaps 20. On a wet runway the dry flaps-20 V2
// serves, so the module has no V2 of its own.

namespace zarn {

/// VR, flaps 20, wet runway → VRKt.
void CalcVRWetF20();
/// V1, flaps 20, wet runway, slope-corrected → V1Kt.
void CalcV1WetF20();
/// Takeoff takeoff distance, flaps 20, wet runway, with wind, slope and anti-ice → TOFLWetFt.
void CalcTOFLWetF20();

/// Runway-slope correction of V1Kt (and ChartResult), flaps 20, wet runway.
void CorrV1SlopeWetF20();
/// Wind, slope and engine anti-ice corrections of TOFLWetFt (and ChartResult).
void CorrTOFLWetF20();

// Charts: fill the 17 weight rows of one pressure-altitude band at OATDegC and
// interpolate at GrossWeightLb; a band not held gives 0.
void ChartTOFLWetF20Lo(double band); ///< wet takeoff distance, bands 0..6000 ft
void ChartTOFLWetF20Hi(double band); ///< wet takeoff distance, bands 6000..14000 ft
void ChartV1WetF20(double band);     ///< wet V1, bands 0..14000 ft
void ChartVRWetF20(double band);     ///< wet VR, bands 0..14000 ft

} // namespace zarn
