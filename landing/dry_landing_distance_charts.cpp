// Dry landing distance charts: bands 0..7000 ft (low) and 7000..14000 ft
// (high), fifteen weight rows each, curves in OATDegC. Band 7000 is one set
// of curves held by both charts.
#include <iterator>

#include "core/chart.h"
#include "landing/landing_chart_tables.h"
#include "landing/landing_distance.h"
#include "landing/landing_tables.h"

namespace zarn {

namespace {
#include "landing/dry_landing_distance_table.inc"

constexpr ChartTable kLandDistLo{kLoBands, InterpWeightLandDist, SumOrder::HighFirst};
constexpr ChartTable kLandDistHi{kHiBands, InterpWeightLandDist, SumOrder::HighFirst};
} // namespace

const ChartTable &LandDistLoTable() { return kLandDistLo; }
const ChartTable &LandDistHiTable() { return kLandDistHi; }

void ChartLandDistLo(double band) { EvaluateChart(kLandDistLo, band); }

void ChartLandDistHi(double band) { EvaluateChart(kLandDistHi, band); }

} // namespace zarn
