// Placeholders until the dry-runway takeoff charts, flaps 0 are built: every procedure gives no
// result (0), as a chart band not held would.
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"

#include "core/performance_state.h"

namespace zarn {

void ClimbWtF00() {
  PerformanceState &s = State();
  s.ChartResult = 0;
  s.TOWLimitLb[2] = 0;
}

} // namespace zarn
