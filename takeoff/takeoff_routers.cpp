/*
 * Chooses chart procedures by flap setting and runway condition and passes results through the
 * shared PerformanceState. Distances are built in steps: the dry one first, then the wet or
 * contaminated one, which is held to at least the dry value. The order matters, since the later
 * steps read what the earlier ones stored.
 */
#include "takeoff/takeoff_routers.h"

#include "contaminated_takeoff/contaminated_routers.h"
#include "core/performance_state.h"
#include "core/run_codes.h"
#include "takeoff_charts/thrust_speeds_gradients/thrust_speeds_gradients.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "takeoff_charts/mdl_to_flaps00_wet/mdl_to_flaps00_wet.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"
#include "takeoff_charts/mdl_to_flaps12_wet/mdl_to_flaps12_wet.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"
#include "takeoff_charts/mdl_to_flaps20_wet/mdl_to_flaps20_wet.h"

namespace zarn {

namespace {

/// Equipment factors in place: × 1.1 without "A/B", × 1.5 without anti-skid.
void ApplyBrakeFactors(double &distance) {
  const PerformanceState &s = State();
  // The factors multiply: with both values 0, 4000 ft becomes 4000 × 1.1 × 1.5 = 6600 ft.
  if (s.ABOperative == 0)
    distance *= 1.1;
  if (s.ASKOperative == 0)
    distance *= 1.5;
}

/// The contaminated distance with its factors, never shorter than the
/// (unfactored) dry distance.
void TakeContaminated() {
  PerformanceState &s = State();
  // Scales the stored contaminated distance itself, so a second call without a fresh chart result
  // would apply the factors twice. With only ABOperative 0, 4000 ft becomes 4400 ft, and a dry
  // distance of 4500 ft would then win.
  ApplyBrakeFactors(s.TOFLContamFt);
  s.TOFLFt = s.TOFLContamFt;
  if (s.TOFLContamFt < s.TOFLDryFt)
    s.TOFLFt = s.TOFLDryFt;
}

} // namespace

void RouteTOFLDry() { ByFlaps(CalcTOFLF00, CalcTOFLF12, CalcTOFLF20); }
void RouteTOFLWet() { ByFlaps(CalcTOFLWetF00, CalcTOFLWetF12, CalcTOFLWetF20); }
void RouteV1Dry() { ByFlaps(CalcV1F00, CalcV1F12, CalcV1F20); }
void RouteV1Wet() { ByFlaps(CalcV1WetF00, CalcV1WetF12, CalcV1WetF20); }
void RouteVRDry() { ByFlaps(CalcVRF00, CalcVRF12, CalcVRF20); }
void RouteVRWet() { ByFlaps(CalcVRWetF00, CalcVRWetF12, CalcVRWetF20); }

void RouteTOFL() {
  PerformanceState &s = State();
  // Needed for every condition, as the wet and contaminated branches compare against TOFLDryFt.
  RouteTOFLDry();
  s.TOFLFt = s.TOFLDryFt;
  if (s.RunwayCondition == kRunwayWet) {
    RouteTOFLWet();
    s.TOFLFt = s.TOFLWetFt;
    if (s.TOFLWetFt < s.TOFLDryFt)
      s.TOFLFt = s.TOFLDryFt;
  }
  if (s.RunwayCondition == kRunwaySlushGroup) {
    RouteTOFLCntam2();
    TakeContaminated();
  }
  if (s.RunwayCondition == kRunwayCompactedSnow) {
    RouteTOFLCntam3();
    TakeContaminated();
  }
  if (s.RunwayCondition == kRunwayWetIce) {
    RouteTOFLCntam4();
    TakeContaminated();
  }
  // Contaminated distances got their factors in TakeContaminated and must not get them again here.
  if (!Contaminated(s.RunwayCondition)) {
    ApplyBrakeFactors(s.TOFLFt);
    if (s.TROperative == 0)
      s.TOFLFt *= 1.05;
  }
}

void RouteV1() {
  PerformanceState &s = State();
  if (s.RunwayCondition == kRunwayDry)
    RouteV1Dry();
  if (s.RunwayCondition == kRunwayWet)
    RouteV1Wet();
  if (Contaminated(s.RunwayCondition)) {
    RouteV1Cntam();
    s.V1Kt = s.ContamV1Kt;
  }
}

void RouteVR() {
  const PerformanceState &s = State();
  if (s.RunwayCondition == kRunwayDry)
    RouteVRDry();
  if (s.RunwayCondition == kRunwayWet)
    RouteVRWet();
  if (Contaminated(s.RunwayCondition))
    RouteVRCntam();
}

void RouteV2() {
  if (Contaminated(State().RunwayCondition)) {
    RouteV2Cntam();
    return;
  }
  // The dry V2 serves dry and wet runways.
  ByFlaps(CalcV2F00, CalcV2F12, CalcV2F20);
}

void RouteClimbWt() {
  ByFlaps(ClimbWtF00, ClimbWtF12, ClimbWtF20);
  // On a contaminated runway the contaminated limit replaces the dry one.
  if (Contaminated(State().RunwayCondition))
    ClimbWtCntam();
}

void RouteBrakeEnergyWt() {
  // Writing the maximum replaces a limit left by an earlier flap setting; the lambda captures
  // nothing, so it converts to the function pointer ByFlaps takes.
  ByFlaps(BrakeEnergyWtF00, BrakeEnergyWtF12,
          [] { State().TOWLimitLb[3] = State().MaxTakeoffWeightLb; });
}

// Tested here one by one because ByFlaps takes only procedures without arguments.
void RouteSecondSegGrad(double altitude, double temperature) {
  const PerformanceState &s = State();
  if (s.FlapIndex == kFlaps0)
    CalcSecondSegGradF00(altitude, temperature);
  if (s.FlapIndex == kFlaps12)
    CalcSecondSegGradF12(altitude, temperature);
  if (s.FlapIndex == kFlaps20)
    CalcSecondSegGradF20(altitude, temperature);
}

} // namespace zarn
