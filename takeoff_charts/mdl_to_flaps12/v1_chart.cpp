// V1, flaps 12, dry runway: 15 altitude bands 0 … 14000 ft, 17 weight rows each,
// every row a curve of OATDegC; the rows are interpolated at GrossWeightLb.
#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"
#include "takeoff_charts/mdl_to_flaps12/v1_curves.h"

#include "takeoff_charts/mdl_to_flaps12/v1_table.inc"

namespace zarn {

namespace {
constexpr Band kBands[] = {
    {0, 0, kV1F12Band00000},     {1000, 0, kV1F12Band01000},  {2000, 0, kV1F12Band02000},
    {3000, 0, kV1F12Band03000},  {4000, 0, kV1F12Band04000},  {5000, 0, kV1F12Band05000},
    {6000, 0, kV1F12Band06000},  {7000, 0, kV1F12Band07000},  {8000, 0, kV1F12Band08000},
    {9000, 0, kV1F12Band09000},  {10000, 0, kV1F12Band10000}, {11000, 0, kV1F12Band11000},
    {12000, 0, kV1F12Band12000}, {13000, 0, kV1F12Band13000}, {14000, 0, kV1F12Band14000},
};
constexpr ChartTable kChart{kBands, InterpWeight, kV1F12Order};
} // namespace

void ChartV1F12(double band) { EvaluateChart(kChart, band); }

std::span<const NamedCurve> V1F12Curves() { return kV1F12CurveIndex; }

} // namespace zarn
