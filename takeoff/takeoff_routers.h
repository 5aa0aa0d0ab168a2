#pragma once
// Takeoff routers: the one place that knows which chart module serves which
// flap setting and runway condition. Every test is a plain test of the
// current value, one after the other, so a value that no test names calls
// nothing and the result keeps its previous value.

#include "core/performance_state.h"
#include "core/run_codes.h"

namespace zarn {

/// Calls the procedure of the current flap setting; the three tests re-read
/// FlapIndex after each call.
inline void ByFlaps(void (*f00)(), void (*f12)(), void (*f20)()) {
  const PerformanceState &s = State();
  if (s.FlapIndex == kFlaps0)
    f00();
  if (s.FlapIndex == kFlaps12)
    f12();
  if (s.FlapIndex == kFlaps20)
    f20();
}

/// Dry takeoff distance by FlapIndex → TOFLDryFt.
void RouteTOFLDry();
/// Wet takeoff distance by FlapIndex → TOFLWetFt.
void RouteTOFLWet();
/// Takeoff distance shown and searched: dry, the longer of wet and dry, or the
/// contaminated distance (never shorter than dry), with the equipment factors → TOFLFt.
void RouteTOFL();
/// V1 by FlapIndex on a dry runway → V1Kt.
void RouteV1Dry();
/// V1 by FlapIndex on a wet runway → V1Kt.
void RouteV1Wet();
/// V1 by RunwayCondition → V1Kt.
void RouteV1();
/// VR by FlapIndex on a dry runway → VRKt.
void RouteVRDry();
/// VR by FlapIndex on a wet runway → VRKt.
void RouteVRWet();
/// VR by RunwayCondition → VRKt.
void RouteVR();
/// V2: contaminated tables above condition 1, else the dry V2 of the flap setting → V2Kt.
void RouteV2();
/// Climb-limited weight by FlapIndex, then the contaminated limit above condition 1 →
/// TOWLimitLb(2).
void RouteClimbWt();
/// Brake-energy-limited weight by FlapIndex; flaps 20 has none (MaxTakeoffWeightLb) →
/// TOWLimitLb(3).
void RouteBrakeEnergyWt();
/// Second-segment gradient of the flap setting at `altitude` (ft) and `temperature` (°C)
/// → SecondSegmentGradientPct.
void RouteSecondSegGrad(double altitude, double temperature);

} // namespace zarn
