// V1, flaps 0: 15 altitude bands 0 … 14000 ft, 17 weight rows each, every row
// a curve of OATDegC; the rows are interpolated at GrossWeightLb.
#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "takeoff_charts/mdl_to_flaps00/speed_chart_curves.h"

#include "takeoff_charts/mdl_to_flaps00/v1_table.inc"

namespace zarn {

namespace {
constexpr Band kBands[] = {
    {0, 0, kV1F00Band00000},     {1000, 0, kV1F00Band01000},  {2000, 0, kV1F00Band02000},
    {3000, 0, kV1F00Band03000},  {4000, 0, kV1F00Band04000},  {5000, 0, kV1F00Band05000},
    {6000, 0, kV1F00Band06000},  {7000, 0, kV1F00Band07000},  {8000, 0, kV1F00Band08000},
    {9000, 0, kV1F00Band09000},  {10000, 0, kV1F00Band10000}, {11000, 0, kV1F00Band11000},
    {12000, 0, kV1F00Band12000}, {13000, 0, kV1F00Band13000}, {14000, 0, kV1F00Band14000},
};
constexpr ChartTable kChart{kBands, InterpWeight, SumOrder::HighFirst};
} // namespace

void ChartV1F00(double band) { EvaluateChart(kChart, band); }

std::span<const NamedCurve> V1F00Curves() { return kV1F00CurveIndex; }

} // namespace zarn
