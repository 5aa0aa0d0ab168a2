// Flaps-0 compacted-snow entries: each chart pair is read at the 1000-ft band
// at or below the pressure altitude and at the next band up, from the low
// chart below 6000 ft and the high chart from 6000 ft (both bands from the
// chart chosen once), and interpolated linearly between them with the
// fraction taken from the upper band. Above 10000 ft the missing bands count
// as 0. The distance is then corrected.
#include "contaminated_takeoff/compacted_snow_f00/compacted_snow_f00.h"
#include "contaminated_takeoff/contaminated_corrections.h"
#include "contaminated_takeoff/contaminated_entries.h"
#include "core/chart.h"
#include "core/performance_state.h"

namespace zarn {

void CalcVRCntam3F00() {
  State().ContamVRKt = EntryTwoBandsLoHiFromUpper(ChartVRCntam3F00Lo, ChartVRCntam3F00Hi);
}

void CalcV1Cntam3F00() {
  State().ContamV1Kt = EntryTwoBandsLoHiFromUpper(ChartV1Cntam3F00Lo, ChartV1Cntam3F00Hi);
}

void CalcTOFLCntam3F00() {
  State().TOFLContamFt = EntryTwoBandsLoHiFromUpper(ChartTOFLCntam3F00Lo, ChartTOFLCntam3F00Hi);
  CorrTOFLCntam();
}

} // namespace zarn
