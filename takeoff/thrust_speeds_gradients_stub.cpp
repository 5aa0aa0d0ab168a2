// Placeholders until the thrust, speed and gradient charts are built: every
// procedure gives no result (0), as a chart band not held would.
#include "takeoff/thrust_speeds_gradients.h"

#include "core/performance_state.h"

namespace zarn {

void CalcVmcg() { State().ChartResult = 0; }
void CalcVmca() { State().ChartResult = 0; }

} // namespace zarn
