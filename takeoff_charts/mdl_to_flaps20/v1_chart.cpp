// V1, flaps 20, dry runway, before the slope correction: 15 altitude bands 0 … 14000 ft, 17 weight
// rows each, every row a curve of OATDegC; the rows are interpolated at GrossWeightLb.
#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"
#include "takeoff_charts/mdl_to_flaps20/speed_curves.h"

#include "takeoff_charts/mdl_to_flaps20/v1_table.inc"

namespace zarn {

namespace {
constexpr Band kBands[] = {
    {0, 0, kV1F20Band00000},     {1000, 0, kV1F20Band01000},  {2000, 0, kV1F20Band02000},
    {3000, 0, kV1F20Band03000},  {4000, 0, kV1F20Band04000},  {5000, 0, kV1F20Band05000},
    {6000, 0, kV1F20Band06000},  {7000, 0, kV1F20Band07000},  {8000, 0, kV1F20Band08000},
    {9000, 0, kV1F20Band09000},  {10000, 0, kV1F20Band10000}, {11000, 0, kV1F20Band11000},
    {12000, 0, kV1F20Band12000}, {13000, 0, kV1F20Band13000}, {14000, 0, kV1F20Band14000},
};
constexpr ChartTable kChart{kBands, InterpWeight, kV1F20Order};
} // namespace

void ChartV1F20(double band) { EvaluateChart(kChart, band); }

std::span<const NamedCurve> V1F20Curves() { return kV1F20CurveIndex; }

} // namespace zarn
