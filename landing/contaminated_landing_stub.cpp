// Placeholders until the contaminated-runway landing data are built: both
// procedures give no result (0), as a chart band not held would. The landing
// distance on a contaminated runway is then the wet-runway floor.
#include "landing/contaminated_landing.h"

#include "core/performance_state.h"

namespace zarn {

void RouteLandDistCntam() { State().ContamLandingDistanceFt = 0; }

void LandClimbWtCntam() {
  PerformanceState &s = State();
  s.ChartResult = 0;
  s.LDWLimitClimbLb = 0;
}

} // namespace zarn
