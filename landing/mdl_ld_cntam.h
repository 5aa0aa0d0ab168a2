#pragma once
// The contaminated-runway landing distance inside: entries, corrections, the
// weight rows of its charts and the charts themselves. The landing
// computation sees only contaminated_landing.h.

#include <span>

#include "core/chart.h"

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

/// Weight rows of every contaminated landing-distance chart, slots 1..16:
/// 35450, 35000, 34000 … 22000 and 20000 lb.
extern const double kCntamLandingWeightRowsLb[16];

/// The slots of a contaminated landing-distance chart at GrossWeightLb →
/// ChartResult. Slot 0 is not one of its rows and is never read: above
/// 35450 lb the 35450/35000-lb line extends, as below 20000 lb the
/// 22000/20000-lb line does.
void InterpWeightLandCntam();

// Charts: fill slots 1..16 of one pressure-altitude band at OATDegC and
// interpolate at GrossWeightLb; a band not held gives 0.
void ChartLandDistCntam2Lo(double band); ///< slush group, bands 0..6000 ft
void ChartLandDistCntam2Hi(double band); ///< slush group, bands 6000..10000 ft
void ChartLandDistCntam3Lo(double band); ///< compacted snow, bands 0..6000 ft
void ChartLandDistCntam3Hi(double band); ///< compacted snow, bands 6000..10000 ft
void ChartLandDistCntam4Lo(double band); ///< wet ice, bands 0..6000 ft
void ChartLandDistCntam4Hi(double band); ///< wet ice, bands 6000..10000 ft

/// Band 6000 of each pair: the low chart's top band is the high chart's bottom band.
std::span<const Curve> LandDistCntam2Band6000Rows();
std::span<const Curve> LandDistCntam3Band6000Rows();
std::span<const Curve> LandDistCntam4Band6000Rows();

} // namespace zarn
