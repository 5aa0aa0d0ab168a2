// Placeholder until the flaps-0 takeoff-distance charts are built: no band is held.
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"

namespace zarn {

void ChartTOFLF00Lo(double) { State().ChartResult = 0; }
void ChartTOFLF00Hi(double) { State().ChartResult = 0; }

} // namespace zarn
