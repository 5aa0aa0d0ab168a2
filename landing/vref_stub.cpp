// Placeholders until the landing reference speed are built: every procedure gives no
// result (0), as a chart band not held would.
#include "landing/vref.h"

#include "core/performance_state.h"

namespace zarn {

void CalcVref() {
  PerformanceState &s = State();
  s.ChartResult = 0;
  s.VrefKt = 0;
}

} // namespace zarn
