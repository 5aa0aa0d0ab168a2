// Climb-limited takeoff weight on a contaminated runway: eleven altitude rows
// (0 … 10000 ft) of the flap setting at OATDegC, interpolated at PressAltFt
// and capped at the maximum takeoff weight. One table serves every contaminant;
// it depends on nothing else (weight, anti-ice).
#include "contaminated_takeoff/contaminated_routers.h"

#include <span>

#include "core/chart.h"
#include "core/curve_index.h"
#include "core/performance_state.h"
#include "core/run_codes.h"

#include "contaminated_takeoff/climb_weight_table.inc"

namespace zarn {

void InterpAltitudeCntam() {
  // Rows 0, 1000 … 10000 ft in slots 1..11: the pair below the first row
  // strictly above PressAltFt, the 0/1000 and 9000/10000-ft pairs extended.
  PerformanceState &s = State();
  s.ChartResult =
      InterpolateRows({std::span(kAltitudeRowsFt).first(11), 1, RowOrder::Ascending}, s.PressAltFt);
}

void ClimbWtCntam() {
  PerformanceState &s = State();
  // Three separate tests; any other flap value writes no row.
  if (s.FlapIndex == kFlaps20)
    FillSlots(kClimbRowsF20, 1, s.OATDegC, SumOrder::LowFirst);
  if (s.FlapIndex == kFlaps12)
    FillSlots(kClimbRowsF12, 1, s.OATDegC, SumOrder::LowFirst);
  if (s.FlapIndex == kFlaps0)
    FillSlots(kClimbRowsF00, 1, s.OATDegC, SumOrder::LowFirst);
  InterpAltitudeCntam();
  if (s.ChartResult > s.MaxTakeoffWeightLb)
    s.ChartResult = s.MaxTakeoffWeightLb;
  s.TOWLimitLb[2] = s.ChartResult;
}

} // namespace zarn
