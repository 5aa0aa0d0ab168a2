// Dry landing distance charts: bands 0..7000 ft (low) and 7000..14000 ft
// (high), fifteen weight rows each, curves in OATDegC, and their weight
// interpolation. Band 7000 is one set of curves held by both charts.
#include "landing_charts/dry_landing_distance_charts.h"

#include <iterator>

#include "core/chart.h"
#include "core/curve_index.h"
#include "core/performance_state.h"
#include "landing_charts/landing_chart_tables.h"
#include "landing_charts/landing_tables.h"

namespace zarn {

namespace {
#include "landing_charts/dry_landing_distance_table.inc"

/// Weight of slot 1..15 of the dry landing distance charts.
constexpr double kLandDistRowsLb[15] = {35450, 35000, 34000, 33000, 32000, 31000, 30000, 29000,
                                        28000, 27000, 26000, 25000, 24000, 22000, 20000};

constexpr Band kLoBands[] = {
    {0, 1, kLoB0Slots},       {1000, 1, kLoB1000Slots}, {2000, 1, kLoB2000Slots},
    {3000, 1, kLoB3000Slots}, {4000, 1, kLoB4000Slots}, {5000, 1, kLoB5000Slots},
    {6000, 1, kLoB6000Slots}, {7000, 1, kLoB7000Slots},
};
// Band 7000 is the low chart's set of curves.
constexpr Band kHiBands[] = {
    {7000, 1, kLoB7000Slots},   {8000, 1, kHiB8000Slots},   {9000, 1, kHiB9000Slots},
    {10000, 1, kHiB10000Slots}, {11000, 1, kHiB11000Slots}, {12000, 1, kHiB12000Slots},
    {13000, 1, kHiB13000Slots}, {14000, 1, kHiB14000Slots},
};

constexpr ChartTable kLandDistLo{kLoBands, InterpWeightLandDist, SumOrder::HighFirst};
constexpr ChartTable kLandDistHi{kHiBands, InterpWeightLandDist, SumOrder::HighFirst};
} // namespace

const ChartTable &LandDistLoTable() { return kLandDistLo; }
const ChartTable &LandDistHiTable() { return kLandDistHi; }

std::span<const NamedCurve> DryLandingDistanceCurves() { return kDryLandingDistanceCurveIndex; }

void ChartLandDistLo(double band) { EvaluateChart(kLandDistLo, band); }

void ChartLandDistHi(double band) { EvaluateChart(kLandDistHi, band); }

void InterpWeightLandDist() {
  PerformanceState &s = State();
  const double W = s.GrossWeightLb;
  // Each pair from its lower row; the end pairs extend.
  s.ChartResult = InterpolateRows(
      {kLandDistRowsLb, 1, RowOrder::Descending, RowEnds::Extend, RowArithmetic::FromLowerRow}, W);
  // Above the 35450-lb row the chart falls 1 ft for every 200 lb.
  if (W > 35450)
    s.ChartResult = s.ChartResult - (W - 35450) / 200;
}

} // namespace zarn
