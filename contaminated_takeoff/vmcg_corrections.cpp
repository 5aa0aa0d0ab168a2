// Second correction pass of the contaminated takeoff distance, when Vmcg
// governs V1: wind and slope again, on the distance the first pass left, with
// tables of each contaminant. Here a downhill slope lengthens the distance.
#include "contaminated_takeoff/contaminated_corrections.h"
#include "contaminated_takeoff/slope_points.h"
#include "core/chart.h"
#include "core/curve_index.h"
#include "core/performance_state.h"
#include "takeoff/chart_curves.h"
#include "takeoff_charts/runway_corrections.h"

#include "contaminated_takeoff/vmcg_corrections_table.inc"

namespace zarn {

namespace {

double Rate(const Curve &c, double distance) {
  return EvaluateCurve(c, distance, SumOrder::LowFirst);
}

/// The pass on one contaminant's tables; the rates are read through pointers
/// so that one pair of rate functions serves all three tables.
const SecondPassTables *pass = nullptr;

void SecondPass(const SecondPassTables &tables) {
  PerformanceState &s = State();
  pass = &tables;
  s.ChartResult = s.TOFLContamFt;
  CorrectForWind(
      s.HeadwindKt, [](double d) { return Rate(pass->headwind, d); },
      [](double d) { return Rate(pass->tailwind, d); });
  if (s.RunwaySlopePct != 0) {
    FillSlots(tables.slope, 1, s.RunwaySlopePct, SumOrder::LowFirst);
    InterpSlopeTOFLVmcgCntam();
  }
  s.TOFLContamFt = s.ChartResult;
}

} // namespace

void InterpSlopeTOFLVmcgCntam() { InterpSlopePoints(9); }

void CorrTOFLVmcgCntam2() { SecondPass(kSlushSecondPass); }
void CorrTOFLVmcgCntam3() { SecondPass(kSnowSecondPass); }
void CorrTOFLVmcgCntam4() { SecondPass(kIceSecondPass); }

} // namespace zarn
