// Flaps-0 slush-group entries: each chart pair is read at the 1000-ft band at
// or below the pressure altitude and at the next band up, from the low chart
// below 6000 ft and the high chart from 6000 ft (both bands from the chart
// chosen once), and interpolated linearly between them. Above 10000 ft the
// missing bands count as 0. The distance is then corrected.
#include "contaminated_takeoff/contaminated_corrections.h"
#include "contaminated_takeoff/mdl_f00_cntam2/mdl_f00_cntam2.h"
#include "core/chart.h"
#include "core/performance_state.h"

namespace zarn {

void CalcV2Cntam2F00() {
  State().ContamV2Kt = EntryTwoBandsLoHi(ChartV2Cntam2F00Lo, ChartV2Cntam2F00Hi);
}

void CalcVRCntam2F00() {
  State().ContamVRKt = EntryTwoBandsLoHi(ChartVRCntam2F00Lo, ChartVRCntam2F00Hi);
}

void CalcV1Cntam2F00() {
  State().ContamV1Kt = EntryTwoBandsLoHi(ChartV1Cntam2F00Lo, ChartV1Cntam2F00Hi);
}

void CalcTOFLCntam2F00() {
  State().TOFLContamFt = EntryTwoBandsLoHi(ChartTOFLCntam2F00Lo, ChartTOFLCntam2F00Hi);
  CorrTOFLCntam();
}

} // namespace zarn
