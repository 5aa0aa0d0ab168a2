// Runway-slope correction of the flaps-12 dry V1: an uphill slope raises V1, a
// downhill slope lowers it, each side in two stretches (the first percent at
// the rate for the chart V1, the slope beyond it at the rate for the V1 after
// the first percent).
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12/flaps12_internal.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"
#include "takeoff_charts/runway_corrections.h"

#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps12/v1_slope_table.inc"

namespace zarn {
namespace {

double Rate(V1SlopeRateF12 r, double v) {
  return EvaluateCurve(kV1SlopeRatesF12[static_cast<int>(r)], v, kV1SlopeF12Order);
}

} // namespace

double V1SlopeRateF12At(V1SlopeRateF12 rate, double v1_kt) { return Rate(rate, v1_kt); }

void CorrV1SlopeF12() {
  PerformanceState &s = State();
  s.ChartResult = s.V1Kt;
  CorrectForSlope(s.RunwaySlopePct,
                  {[](double v) { return Rate(V1SlopeRateF12::DownFirst, v); },
                   [](double v) { return Rate(V1SlopeRateF12::DownBeyond, v); },
                   [](double v) { return Rate(V1SlopeRateF12::UpFirst, v); },
                   [](double v) { return Rate(V1SlopeRateF12::UpBeyond, v); }});
  s.V1Kt = s.ChartResult;
}

} // namespace zarn
