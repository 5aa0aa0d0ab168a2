// Climb-limited takeoff weight on a contaminated runway: eleven altitude rows
// (0 … 10000 ft) of the flap setting at OATDegC, interpolated at PressAltFt
// and capped at the maximum takeoff weight. One table serves every contaminant;
// it depends on nothing else (weight, anti-ice).
#include "contaminated_takeoff/contaminated_routers.h"

#include "core/chart.h"
#include "core/curve_index.h"
#include "core/performance_state.h"
#include "takeoff/chart_curves.h"

#include "contaminated_takeoff/climb_weight_table.inc"

namespace zarn {

namespace {
constexpr int kTopRowSlot = 11; // the 10000-ft row
} // namespace

void InterpAltitudeCntam() {
  PerformanceState &s = State();
  const double H = s.PressAltFt;
  const auto &S = s.ChartSlot;
  // Slot j is the row (j − 1)·1000 ft; the pair below the first row strictly
  // above H, else the 9000/10000-ft pair, extended upward.
  int j = kTopRowSlot - 1;
  for (int k = 1; k < kTopRowSlot - 1; ++k) {
    if (H < 1000.0 * k) {
      j = k;
      break;
    }
  }
  const double upper_ft = 1000.0 * j;
  const double f = (upper_ft - H) / 1000;
  s.ChartResult = S[j + 1] - (S[j + 1] - S[j]) * f;
}

void ClimbWtCntam() {
  PerformanceState &s = State();
  // Three separate tests; any other flap value writes no row.
  if (s.FlapIndex == 2)
    FillSlots(kClimbRowsF20, 1, s.OATDegC, SumOrder::LowFirst);
  if (s.FlapIndex == 1)
    FillSlots(kClimbRowsF12, 1, s.OATDegC, SumOrder::LowFirst);
  if (s.FlapIndex == 0)
    FillSlots(kClimbRowsF00, 1, s.OATDegC, SumOrder::LowFirst);
  InterpAltitudeCntam();
  if (s.ChartResult > s.MaxTakeoffWeightLb)
    s.ChartResult = s.MaxTakeoffWeightLb;
  s.TOWLimitLb[2] = s.ChartResult;
}

} // namespace zarn
