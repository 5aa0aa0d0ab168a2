#pragma once
// Wet-runway takeoff charts, flaps 12.

namespace zarn {

/// VR, flaps 12, wet runway → VRKt.
void CalcVRWetF12();
/// V1, flaps 12, wet runway, slope-corrected → V1Kt.
void CalcV1WetF12();
/// Takeoff distance, flaps 12, wet runway, corrected → TOFLWetFt.
void CalcTOFLWetF12();

} // namespace zarn
