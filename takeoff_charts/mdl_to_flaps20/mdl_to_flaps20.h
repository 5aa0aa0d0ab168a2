#pragma once
// Dry-runway takeoff charts, flaps 20.

namespace zarn {

/// Climb-limited takeoff weight, flaps 20 → TOWLimitLb(2).
void ClimbWtF20();
/// V2, flaps 20, dry and wet runways → V2Kt.
void CalcV2F20();
/// VR, flaps 20, dry runway → VRKt.
void CalcVRF20();
/// V1, flaps 20, dry runway, slope-corrected → V1Kt.
void CalcV1F20();
/// Takeoff distance, flaps 20, dry runway, corrected → TOFLDryFt.
void CalcTOFLF20();

} // namespace zarn
