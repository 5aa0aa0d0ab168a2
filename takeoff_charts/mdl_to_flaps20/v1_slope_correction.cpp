// Runway-slope correction of the flaps-20 dry V1: a downhill slope lowers V1
// by 1.5 kt for the first percent and 1 kt for every further percent; an
// uphill slope raises it at a rate that depends on V1, for the first percent
// by the V1 before it, beyond that by the V1 after the first percent.
#include "core/chart.h"
#include "core/curve_index.h"
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"
#include "takeoff_charts/runway_corrections.h"

#include "takeoff_charts/mdl_to_flaps20/v1_slope_table.inc"

namespace zarn {
namespace {

constexpr Curve kR1{kBpR1, kPcR1}, kR2{kBpR2, kPcR2};
constexpr Curve kAll[] = {kR1, kR2};
static_assert(CurvesWellFormed(kAll));

// Each piece is summed c2·v² + c1·v + c0, v² the real square.
double Rate(const Curve &c, double v) { return EvaluateCurve(c, v, SumOrder::HighFirst); }

} // namespace

void CorrV1SlopeF20() {
  PerformanceState &s = State();
  s.ChartResult = s.V1Kt;
  CorrectForSlope(s.RunwaySlopePct,
                  {[](double) { return 1.5; }, [](double) { return 1.0; },
                   [](double v) { return Rate(kR1, v); }, [](double v) { return Rate(kR2, v); }});
  s.V1Kt = s.ChartResult;
}

} // namespace zarn
