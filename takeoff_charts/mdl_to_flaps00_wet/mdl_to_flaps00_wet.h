#pragma once
// Wet-runway takeoff charts, flaps 0. On a wet runway the dry V2 serves, so
// the module has no V2 of its own.

namespace zarn {

/// VR, flaps 0, wet runway → VRKt.
void CalcVRWetF00();
/// V1, flaps 0, wet runway, slope-corrected → V1Kt.
void CalcV1WetF00();
/// Takeoff distance, flaps 0, wet runway, with wind, slope and anti-ice → TOFLWetFt.
void CalcTOFLWetF00();

/// Runway-slope correction of V1Kt (and ChartResult), flaps 0, wet runway.
void CorrV1SlopeWetF00();
/// Wind, slope and engine anti-ice corrections of TOFLWetFt (and ChartResult).
void CorrTOFLWetF00();

// Charts: fill the 17 weight rows of one pressure-altitude band at OATDegC and
// interpolate at GrossWeightLb; a band not held gives 0.
void ChartTOFLWetF00Lo(double band); ///< wet takeoff distance, bands 0..6000 ft
void ChartTOFLWetF00Hi(double band); ///< wet takeoff distance, bands 6000..14000 ft
void ChartV1WetF00(double band);     ///< wet V1, bands 0..14000 ft
void ChartVRWetF00(double band);     ///< wet VR, bands 0..14000 ft

} // namespace zarn
