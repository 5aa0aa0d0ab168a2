// Contaminated takeoff routing: by runway condition, then by flap setting, to
// the entry of the contaminant group and flaps. VR and V2 are copied into the
// speeds of the result here; V1 and the distance are taken on by the takeoff
// routers.
#include "contaminated_takeoff/contaminated_routers.h"

#include "contaminated_takeoff/contaminated_entries.h"
#include "core/performance_state.h"
#include "core/run_codes.h"
#include "takeoff/takeoff_routers.h"

namespace zarn {

namespace {

/// Calls the procedure of the current contaminant group; the three tests
/// re-read RunwayCondition after each call.
void ByCondition(void (*slush)(), void (*compacted_snow)(), void (*wet_ice)()) {
  const PerformanceState &s = State();
  if (s.RunwayCondition == kRunwaySlushGroup)
    slush();
  if (s.RunwayCondition == kRunwayCompactedSnow)
    compacted_snow();
  if (s.RunwayCondition == kRunwayWetIce)
    wet_ice();
}

} // namespace

void RouteTOFLCntam2() { ByFlaps(CalcTOFLCntam2F00, CalcTOFLCntam2F12, CalcTOFLCntam2F20); }
void RouteTOFLCntam3() { ByFlaps(CalcTOFLCntam3F00, CalcTOFLCntam3F12, CalcTOFLCntam3F20); }
void RouteTOFLCntam4() { ByFlaps(CalcTOFLCntam4F00, CalcTOFLCntam4F12, CalcTOFLCntam4F20); }
void RouteV1Cntam2() { ByFlaps(CalcV1Cntam2F00, CalcV1Cntam2F12, CalcV1Cntam2F20); }
void RouteV1Cntam3() { ByFlaps(CalcV1Cntam3F00, CalcV1Cntam3F12, CalcV1Cntam3F20); }
void RouteV1Cntam4() { ByFlaps(CalcV1Cntam4F00, CalcV1Cntam4F12, CalcV1Cntam4F20); }
void RouteVRCntam2() { ByFlaps(CalcVRCntam2F00, CalcVRCntam2F12, CalcVRCntam2F20); }
void RouteVRCntam3() { ByFlaps(CalcVRCntam3F00, CalcVRCntam3F12, CalcVRCntam3F20); }
void RouteVRCntam4() { ByFlaps(CalcVRCntam4F00, CalcVRCntam4F12, CalcVRCntam4F20); }
void RouteV2Cntam2() { ByFlaps(CalcV2Cntam2F00, CalcV2Cntam2F12, CalcV2Cntam2F20); }

void RouteV1Cntam() { ByCondition(RouteV1Cntam2, RouteV1Cntam3, RouteV1Cntam4); }

void RouteVRCntam() {
  ByCondition(RouteVRCntam2, RouteVRCntam3, RouteVRCntam4);
  State().VRKt = State().ContamVRKt;
}

void RouteV2Cntam() {
  // There are no compacted-snow or wet-ice V2 tables: the slush group's serve
  // every contaminant.
  RouteV2Cntam2();
  State().V2Kt = State().ContamV2Kt;
}

} // namespace zarn
