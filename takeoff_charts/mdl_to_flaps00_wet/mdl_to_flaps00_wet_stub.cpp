// Placeholders until the wet-runway takeoff charts, flaps 0 are built: every procedure gives no
// result (0), as a chart band not held would.
#include "takeoff_charts/mdl_to_flaps00_wet/mdl_to_flaps00_wet.h"

#include "core/performance_state.h"

namespace zarn {

void CalcVRWetF00() {
  PerformanceState &s = State();
  s.ChartResult = 0;
  s.VRKt = 0;
}

void CalcV1WetF00() {
  PerformanceState &s = State();
  s.ChartResult = 0;
  s.V1Kt = 0;
}

void CalcTOFLWetF00() {
  PerformanceState &s = State();
  s.ChartResult = 0;
  s.TOFLWetFt = 0;
}

} // namespace zarn
