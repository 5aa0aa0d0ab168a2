// Flaps-12 wet entries: each chart is read at the 1000-ft band at or below the
// pressure altitude and at the next band up and interpolated linearly between
// them, the ratio taken from the upper band; V1 and the field length are then
// corrected, each from the value just stored in its target.
#include "core/chart.h"
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12_wet/mdl_to_flaps12_wet.h"

namespace zarn {

void CalcVRWetF12() { State().VRKt = EntryTwoBandsFromUpper(ChartVRWetF12); }

void CalcV1WetF12() {
  State().V1Kt = EntryTwoBandsFromUpper(ChartV1WetF12);
  CorrV1SlopeWetF12();
}

void CalcTOFLWetF12() {
  // Below 6000 ft the low chart, from 6000 ft up the high chart, for both
  // bands; both hold band 6000 alike, so the distance is continuous there.
  State().TOFLWetFt = EntryTwoBandsLoHiFromUpper(ChartTOFLWetF12Lo, ChartTOFLWetF12Hi);
  CorrTOFLWetF12();
}

} // namespace zarn
