// Placeholder until the flaps-0 V1, VR and V2 charts are built: no band is held.
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"

namespace zarn {

void ChartV1F00(double) { State().ChartResult = 0; }
void ChartVRF00(double) { State().ChartResult = 0; }

} // namespace zarn
