// Climb-limited landing weight on a contaminated runway: one table for every
// contaminant, eleven altitude rows (0 … 10000 ft) at OATDegC, the set chosen
// by engine anti-ice and surface de-ice, capped at the maximum takeoff weight.
#include <span>

#include "core/chart.h"
#include "core/curve_index.h"
#include "core/performance_state.h"
#include "landing/contaminated_landing.h"

#include "landing/contaminated_climb_weight_table.inc"

namespace zarn {

void LandClimbWtCntam() {
  PerformanceState &s = State();
  const bool anti_ice = s.EAIOn != 0 || s.SDIOn != 0;
  FillSlots(anti_ice ? std::span<const Curve>(kClimbCntamSetB) : kClimbCntamSetA, 1, s.OATDegC,
            SumOrder::LowFirst);
  // Rows 0, 1000 … 10000 ft in slots 1..11; above 10000 ft the 9000/10000-ft
  // line extends.
  s.ChartResult =
      InterpolateRows({std::span(kAltitudeRowsFt).first(11), 1, RowOrder::Ascending}, s.PressAltFt);
  if (s.ChartResult > s.MaxTakeoffWeightLb)
    s.ChartResult = s.MaxTakeoffWeightLb;
  s.LDWLimitClimbLb = s.ChartResult;
}

} // namespace zarn
