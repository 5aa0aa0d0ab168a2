#pragma once
// Wet-runway takeoff charts, flaps 12. On a wet runway the dry flaps-12 V2
// serves, so the module has no V2 of its own.

namespace zarn {

/// VR, flaps 12, wet runway → VRKt.
void CalcVRWetF12();
/// V1, flaps 12, wet runway, slope-corrected → V1Kt.
void CalcV1WetF12();
/// Takeoff field length, flaps 12, wet runway, with wind, slope and anti-ice → TOFLWetFt.
void CalcTOFLWetF12();

/// Runway-slope correction of V1Kt (and ChartResult), flaps 12, wet runway.
void CorrV1SlopeWetF12();
/// Wind, slope and engine anti-ice corrections of TOFLWetFt (and ChartResult).
void CorrTOFLWetF12();

// Charts: fill the 17 weight rows of one pressure-altitude band at OATDegC and
// interpolate at GrossWeightLb; a band not held gives 0.
void ChartTOFLWetF12Lo(double band); ///< wet field length, bands 0..6000 ft
void ChartTOFLWetF12Hi(double band); ///< wet field length, bands 6000..14000 ft
void ChartV1WetF12(double band);     ///< wet V1, bands 0..14000 ft
void ChartVRWetF12(double band);     ///< wet VR, bands 0..14000 ft

} // namespace zarn
