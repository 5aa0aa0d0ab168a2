// Placeholder until the flaps-0 V1 chart is built: no band is held.
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"

namespace zarn {

void ChartV1F00(double) { State().ChartResult = 0; }

} // namespace zarn
