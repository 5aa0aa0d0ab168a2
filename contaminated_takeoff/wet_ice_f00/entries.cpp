// Flaps-0 wet-ice entries, the same steps as the compacted-snow entries on
// their own charts: each chart pair is read at the 1000-ft band at or below
// the pressure altitude and at the next band up, from the low chart below
// 6000 ft and the high chart from 6000 ft (both bands from the chart chosen
// once), and interpolated linearly between them with the fraction taken from
// the upper band. Above 10000 ft the missing bands count as 0. The distance
// is then corrected.
#include "contaminated_takeoff/contaminated_corrections.h"
#include "contaminated_takeoff/contaminated_entries.h"
#include "contaminated_takeoff/wet_ice_f00/wet_ice_f00.h"
#include "core/chart.h"
#include "core/performance_state.h"

namespace zarn {

void CalcVRCntam4F00() {
  State().ContamVRKt = EntryTwoBandsLoHiFromUpper(ChartVRCntam4F00Lo, ChartVRCntam4F00Hi);
}

void CalcV1Cntam4F00() {
  State().ContamV1Kt = EntryTwoBandsLoHiFromUpper(ChartV1Cntam4F00Lo, ChartV1Cntam4F00Hi);
}

void CalcTOFLCntam4F00() {
  State().TOFLContamFt = EntryTwoBandsLoHiFromUpper(ChartTOFLCntam4F00Lo, ChartTOFLCntam4F00Hi);
  CorrTOFLCntam();
}

} // namespace zarn
