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

} // namespace zarn
