// Second correction pass of the contaminated takeoff distance, when Vmcg
// governs V1: wind and slope again, on the distance the first pass left, with
// tables of each contaminant. Here a downhill slope lengthens the distance.
#include "contaminated_takeoff/contaminated_corrections.h"
#include "contaminated_takeoff/slope_points.h"
#include "core/chart.h"
#include "core/curve_index.h"
#include "core/performance_state.h"
#include "takeoff_charts/runway_corrections.h"

#include "contaminated_takeoff/vmcg_corrections_table.inc"

namespace zarn {

namespace {

double Rate(const Curve &c, double distance) {
  return EvaluateCurve(c, distance, SumOrder::LowFirst);
}

/// The wind rates of one contaminant's tables, as plain functions.
template <const SecondPassTables &tables> double HeadwindRate(double d) {
  return Rate(tables.headwind, d);
}
template <const SecondPassTables &tables> double TailwindRate(double d) {
  return Rate(tables.tailwind, d);
}

template <const SecondPassTables &tables> void SecondPass() {
  PerformanceState &s = State();
  s.ChartResult = s.TOFLContamFt;
  CorrectForWind(s.HeadwindKt, HeadwindRate<tables>, TailwindRate<tables>);
  if (s.RunwaySlopePct != 0) {
    FillSlots(tables.slope, 1, s.RunwaySlopePct, SumOrder::LowFirst);
    InterpSlopeTOFLVmcgCntam();
  }
  s.TOFLContamFt = s.ChartResult;
}

} // namespace

void InterpSlopeTOFLVmcgCntam() { InterpSlopePoints(9); }

void CorrTOFLVmcgCntam2() { SecondPass<kSlushSecondPass>(); }
void CorrTOFLVmcgCntam3() { SecondPass<kSnowSecondPass>(); }
void CorrTOFLVmcgCntam4() { SecondPass<kIceSecondPass>(); }

} // namespace zarn
