#pragma once
// Contaminated-runway takeoff routers and climb limit.

namespace zarn {

/// Climb-limited takeoff weight on a contaminated runway, by FlapIndex → TOWLimitLb(2).
void ClimbWtCntam();
/// V2 on a contaminated runway (slush-group tables) → ContamV2Kt, copied to V2Kt.
void RouteV2Cntam();
/// VR on a contaminated runway, by RunwayCondition and FlapIndex → ContamVRKt, copied to VRKt.
void RouteVRCntam();
/// V1 on a contaminated runway, by RunwayCondition and FlapIndex → ContamV1Kt.
void RouteV1Cntam();
/// Takeoff distance on slush, standing water or loose snow, corrected → TOFLContamFt.
void RouteTOFLCntam2();
/// Takeoff distance on compacted snow, corrected → TOFLContamFt.
void RouteTOFLCntam3();
/// Takeoff distance on wet ice, corrected → TOFLContamFt.
void RouteTOFLCntam4();

} // namespace zarn
