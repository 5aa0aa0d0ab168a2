#pragma once
// The contaminated-runway landing-distance charts (slush, standing water or
// loose snow; compacted snow; wet ice) and their weight rows.

#include <span>

#include "core/chart.h"

namespace zarn {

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
