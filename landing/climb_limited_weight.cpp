// Climb-limited landing weight: fifteen altitude rows in OATDegC, one set
// for engine anti-ice off and one for anti-ice on.
#include "landing/climb_limited_weight.h"

#include <cmath>
#include <iterator>

#include "core/chart.h"
#include "core/curve_index.h"
#include "core/performance_state.h"
#include "core/run_codes.h"
#include "landing/contaminated_landing.h"
#include "landing_charts/landing_chart_tables.h"
#include "landing_charts/landing_tables.h"

namespace zarn {

namespace {
#include "landing/climb_limited_weight_table.inc"
} // namespace

std::span<const Curve> ClimbWeightRows(bool anti_ice_on) {
  if (anti_ice_on)
    return kClimbOnRows;
  return kClimbOffRows;
}

std::span<const NamedCurve> ClimbLimitedWeightCurves() { return kClimbLimitedWeightCurveIndex; }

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
