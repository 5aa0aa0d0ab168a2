// Flaps-12 dry entries: each chart is read at the 1000-ft band at or below the
// pressure altitude and at the next band up and interpolated linearly between
// them; V1 and the field length are then corrected, each from the value just
// stored in its target.
#include "core/chart.h"
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"

namespace zarn {

void CalcV2F12() { State().V2Kt = EntryTwoBandsFromUpper(ChartV2F12); }

void CalcVRF12() { State().VRKt = EntryTwoBandsFromUpper(ChartVRF12); }

void CalcV1F12() {
  State().V1Kt = EntryTwoBandsFromUpper(ChartV1F12);
  CorrV1SlopeF12();
}

void CalcTOFLF12() {
  // Below 6000 ft the low chart, from 6000 ft up the high chart, for both
  // bands; both hold band 6000 alike, so the distance is continuous there.
  State().TOFLDryFt = EntryTwoBandsLoHiFromUpper(ChartTOFLF12Lo, ChartTOFLF12Hi);
  CorrTOFLF12();
}

} // namespace zarn
