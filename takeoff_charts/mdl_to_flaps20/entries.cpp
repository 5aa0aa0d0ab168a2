// Flaps-20 dry entries: each chart is read at the 1000-ft band at or below the
// pressure altitude and at the next band up and interpolated linearly between
// them; V1 and the field length are then corrected.
#include "core/chart.h"
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"

namespace zarn {

void CalcV2F20() { State().V2Kt = EntryTwoBandsFromUpper(ChartV2F20); }

void CalcVRF20() { State().VRKt = EntryTwoBandsFromUpper(ChartVRF20); }

void CalcV1F20() {
  State().V1Kt = EntryTwoBandsFromUpper(ChartV1F20);
  CorrV1SlopeF20();
}

void CalcTOFLF20() {
  // Below 6000 ft the low chart, from 6000 ft up the high chart, for both
  // bands; both hold band 6000 alike, so the distance is continuous there.
  State().TOFLDryFt = EntryTwoBandsLoHiFromUpper(ChartTOFLF20Lo, ChartTOFLF20Hi);
  CorrTOFLF20();
}

} // namespace zarn
