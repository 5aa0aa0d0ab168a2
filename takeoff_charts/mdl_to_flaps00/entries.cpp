// Flaps-0 dry entries: each chart is read at the 1000-ft band at or below the
// pressure altitude and at the next band up, and interpolated linearly
// between them; V1 and the field length are then corrected.
#include "core/chart.h"
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"

namespace zarn {

void CalcV2F00() { State().V2Kt = EntryTwoBandsFromUpper(ChartV2F00); }

void CalcVRF00() { State().VRKt = EntryTwoBandsFromUpper(ChartVRF00); }

void CalcV1F00() {
  State().V1Kt = EntryTwoBandsFromUpper(ChartV1F00);
  CorrV1SlopeF00();
}

void CalcTOFLF00() {
  // Below 6000 ft the low chart, from 6000 ft up the high chart, for both bands.
  State().TOFLDryFt = EntryTwoBandsLoHiFromUpper(ChartTOFLF00Lo, ChartTOFLF00Hi);
  CorrTOFLF00();
}

} // namespace zarn
