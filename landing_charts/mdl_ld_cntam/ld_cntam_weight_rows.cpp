// The weight rows that every contaminated landing-distance chart shares, and
// their interpolation.
#include "core/chart.h"
#include "core/performance_state.h"
#include "landing_charts/mdl_ld_cntam/ld_cntam_charts.h"

namespace zarn {

// The rows must stay in falling order, because the lookup below is told they descend. Their
// spacing is uneven: 450 lb at the top, 2000 lb at the bottom.
const double kCntamLandingWeightRowsLb[16] = {35450, 35000, 34000, 33000, 32000, 31000,
                                              30000, 29000, 28000, 27000, 26000, 25000,
                                              24000, 23000, 22000, 20000};

void InterpWeightLandCntam() {
  PerformanceState &s = State();
  // The result overwrites ChartResult in the shared state; GrossWeightLb is only read.
  s.ChartResult = InterpolateRows({kCntamLandingWeightRowsLb, 1, RowOrder::Descending,
                                   RowEnds::Extend, RowArithmetic::ProductFirst},
                                  s.GrossWeightLb);
}

} // namespace zarn
