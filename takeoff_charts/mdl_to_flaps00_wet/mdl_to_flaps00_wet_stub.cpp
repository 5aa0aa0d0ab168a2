// Placeholders until the wet-runway takeoff charts, flaps 0 are built: the speeds give no result (0),
// as a chart band not held would, and the distance gives the off-chart mark.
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

// The distance reads as the off-chart mark, so a wet takeoff ends "Off the
// Takeoff Chart!" instead of showing the dry figures.
void CalcTOFLWetF00() {
  PerformanceState &s = State();
  s.ChartResult = 999999;
  s.TOFLWetFt = 999999;
}

} // namespace zarn
