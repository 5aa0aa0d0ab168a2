// Flaps-0 wet entries: each chart is read at the 1000-ft band at or below the
// pressure altitude and at the next band up and interpolated linearly between
// them, in the same order as the dry entries; V1 and the distance are then
// corrected.
#include "core/chart.h"
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00_wet/mdl_to_flaps00_wet.h"

namespace zarn {

void CalcVRWetF00() { State().VRKt = EntryTwoBandsFromUpper(ChartVRWetF00); }

void CalcV1WetF00() {
  State().V1Kt = EntryTwoBandsFromUpper(ChartV1WetF00);
  CorrV1SlopeWetF00();
}

void CalcTOFLWetF00() {
  // Below 6000 ft the low chart, from 6000 ft up the high chart, for both
  // bands; both hold band 6000 alike, so the distance is continuous there.
  State().TOFLWetFt = EntryTwoBandsLoHiFromUpper(ChartTOFLWetF00Lo, ChartTOFLWetF00Hi);
  CorrTOFLWetF00();
}

} // namespace zarn
