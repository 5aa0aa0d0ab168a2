// Flaps-20 wet entries: each chart is read at the 1000-ft band at or below the
// pressure altitude and at the next band up and interpolated linearly between
// them, the altitude fraction taken first; V1 and the distance are then
// corrected, each from the value just stored in its target.
#include "core/chart.h"
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20_wet/mdl_to_flaps20_wet.h"

namespace zarn {

void CalcVRWetF20() { State().VRKt = EntryTwoBandsByFraction(ChartVRWetF20); }

void CalcV1WetF20() {
  State().V1Kt = EntryTwoBandsByFraction(ChartV1WetF20);
  CorrV1SlopeWetF20();
}

void CalcTOFLWetF20() {
  // Below 6000 ft the lower chart, from 6000 ft up the upper chart, for both
  // bands; both hold band 6000 alike, so the distance is continuous there.
  State().TOFLWetFt = EntryTwoBandsLoHiByFraction(ChartTOFLWetF20Lo, ChartTOFLWetF20Hi);
  CorrTOFLWetF20();
}

} // namespace zarn
