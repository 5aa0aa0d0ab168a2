#pragma once
// Contaminated-runway takeoff: the routers that pick the entry of the runway
// condition and flap setting, and the contaminated climb limit. Every test is
// a plain test of the current value, one after the other, so a value that no
// test names calls nothing and the result keeps its previous value.

namespace zarn {

/// Climb-limited takeoff weight on a contaminated runway, by FlapIndex → TOWLimitLb(2).
void ClimbWtCntam();
/// Altitude rows 0, 1000 … 10000 ft in slots 1..11, at PressAltFt → ChartResult;
/// the end pairs extend below 0 and above 10000 ft.
void InterpAltitudeCntam();

/// V2 on every contaminated runway from the slush-group entries → ContamV2Kt, copied to V2Kt.
void RouteV2Cntam();
/// VR by RunwayCondition → ContamVRKt, then copied to VRKt whether or not an entry ran.
void RouteVRCntam();
/// V1 by RunwayCondition → ContamV1Kt.
void RouteV1Cntam();

/// Takeoff distance on slush, standing water or loose snow, by FlapIndex, corrected →
/// TOFLContamFt.
void RouteTOFLCntam2();
/// Takeoff distance on compacted snow, by FlapIndex, corrected → TOFLContamFt.
void RouteTOFLCntam3();
/// Takeoff distance on wet ice, by FlapIndex, corrected → TOFLContamFt.
void RouteTOFLCntam4();

/// V1 by FlapIndex, slush group → ContamV1Kt.
void RouteV1Cntam2();
/// V1 by FlapIndex, compacted snow → ContamV1Kt.
void RouteV1Cntam3();
/// V1 by FlapIndex, wet ice → ContamV1Kt.
void RouteV1Cntam4();
/// VR by FlapIndex, slush group → ContamVRKt.
void RouteVRCntam2();
/// VR by FlapIndex, compacted snow → ContamVRKt.
void RouteVRCntam3();
/// VR by FlapIndex, wet ice → ContamVRKt.
void RouteVRCntam4();
/// V2 by FlapIndex, slush-group tables (they serve every contaminant) → ContamV2Kt.
void RouteV2Cntam2();

} // namespace zarn
