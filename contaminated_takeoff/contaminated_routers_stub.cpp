// Placeholders until the contaminated-runway takeoff routers and climb limit are built: every
// procedure gives no result (0), as a chart band not held would.
#include "contaminated_takeoff/contaminated_routers.h"

#include "core/performance_state.h"

namespace zarn {

void ClimbWtCntam() {
  PerformanceState &s = State();
  s.ChartResult = 0;
  s.TOWLimitLb[2] = 0;
}

void RouteV2Cntam() {
  PerformanceState &s = State();
  s.ChartResult = 0;
  s.ContamV2Kt = 0;
  s.V2Kt = s.ContamV2Kt;
}

void RouteVRCntam() {
  PerformanceState &s = State();
  s.ChartResult = 0;
  s.ContamVRKt = 0;
  s.VRKt = s.ContamVRKt;
}

void RouteV1Cntam() {
  PerformanceState &s = State();
  s.ChartResult = 0;
  s.ContamV1Kt = 0;
}

void RouteTOFLCntam2() {
  PerformanceState &s = State();
  s.ChartResult = 0;
  s.TOFLContamFt = 0;
}

void RouteTOFLCntam3() {
  PerformanceState &s = State();
  s.ChartResult = 0;
  s.TOFLContamFt = 0;
}

void RouteTOFLCntam4() {
  PerformanceState &s = State();
  s.ChartResult = 0;
  s.TOFLContamFt = 0;
}

} // namespace zarn
