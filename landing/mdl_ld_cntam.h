#pragma once
// The contaminated-runway landing distance inside: entries and corrections,
// with the weight rows of its charts and the charts themselves. The landing
// computation sees only contaminated_landing.h.

#include "core/chart.h"
#include "landing_charts/mdl_ld_cntam/ld_cntam_charts.h"

namespace zarn {

/// The off-chart mark of a landing-distance chart whose data are not in the
/// program yet. The corrections are curves fitted to real distances and can
/// turn so large a value into any figure at all (on compacted snow, 2 %
/// downhill, into a negative one), so an entry passes a distance at or above
/// the mark on uncorrected: the landing then ends off the chart.
inline constexpr double kLandDistOffChartFt = 999999;

/// Entries: the chart pair of the contaminant at the two 1000-ft bands around
/// PressAltFt, then its corrections → ChartResult and ContamLandingDistanceFt.
void CalcLandDistCntam2(); ///< slush, standing water or loose snow
void CalcLandDistCntam3(); ///< compacted snow
void CalcLandDistCntam4(); ///< wet ice

/// Slope, then tailwind or headwind, then anti-skid inoperative, on the
/// distance in ChartResult; the slope step overwrites slots 1..10 (wet ice:
/// 3..10) with its slope table.
void CorrLandDistCntam2();
void CorrLandDistCntam3();
void CorrLandDistCntam4();

/// The slope table in slots 1..10 (reference distances 2500 … 11500 ft), or
/// in slots 3..10 (4500 … 11500 ft, wet ice), at the distance in ChartResult.
void InterpSlopeLandDistCntam();
void InterpSlopeLandDistCntam4();

} // namespace zarn
