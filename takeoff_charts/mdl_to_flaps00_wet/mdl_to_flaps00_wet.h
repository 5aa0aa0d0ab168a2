#pragma once
// Wet-runway takeoff charts, flaps 0.

namespace zarn {

/// VR, flaps 0, wet runway → VRKt.
void CalcVRWetF00();
/// V1, flaps 0, wet runway, slope-corrected → V1Kt.
void CalcV1WetF00();
/// Takeoff distance, flaps 0, wet runway, corrected → TOFLWetFt.
void CalcTOFLWetF00();

} // namespace zarn
