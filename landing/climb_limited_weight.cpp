// Climb-limited landing weight: the chart's altitude rows at OATDegC, the
// surface de-ice decrement and the cap; the contaminated-runway data on a
// contaminated runway.
#include "landing/climb_limited_weight.h"

#include <cmath>

#include "core/chart.h"
#include "core/performance_state.h"
#include "core/run_codes.h"
#include "landing/contaminated_landing.h"
#include "landing_charts/landing_chart_tables.h"

namespace zarn {

void LandClimbWt() {
  PerformanceState &s = State();
  if (Contaminated(s.RunwayCondition)) {
    LandClimbWtCntam();
    return;
  }
  const bool anti_ice_set = s.EAIOn != 0;
  FillSlots(ClimbWeightRows(anti_ice_set), 1, s.OATDegC, SumOrder::HighFirst, s.PressAltFt);
  InterpAltitude();
  if (anti_ice_set && s.SDIOn == 1)
    s.ChartResult = s.ChartResult - (s.PressAltFt <= 10000 ? 2000 : 1500);
  // The cap is the maximum takeoff weight, after the decrement.
  if (s.ChartResult > s.MaxTakeoffWeightLb)
    s.ChartResult = s.MaxTakeoffWeightLb;
  s.LDWLimitClimbLb = s.ChartResult;
}

} // namespace zarn
