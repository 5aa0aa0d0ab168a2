#pragma once
// Wet-runway takeoff charts, flaps 20.

namespace zarn {

/// VR, flaps 20, wet runway → VRKt.
void CalcVRWetF20();
/// V1, flaps 20, wet runway, slope-corrected → V1Kt.
void CalcV1WetF20();
/// Takeoff distance, flaps 20, wet runway, corrected → TOFLWetFt.
void CalcTOFLWetF20();

} // namespace zarn
