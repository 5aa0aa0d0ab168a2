// Placeholder until the flaps-20 climb limit is built: no limit a takeoff can
// meet (0), so a flaps-20 takeoff ends off the chart.
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"

namespace zarn {

void ClimbWtF20() {
  PerformanceState &s = State();
  s.ChartResult = 0;
  s.TOWLimitLb[2] = 0;
}

} // namespace zarn
