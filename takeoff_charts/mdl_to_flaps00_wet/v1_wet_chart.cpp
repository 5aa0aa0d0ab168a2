// V1, flaps 0, wet runway: 15 altitude bands 0 … 14000 ft, 17 weight rows each,
// every row a curve of OATDegC; the rows are interpolated at GrossWeightLb.
#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps00_wet/mdl_to_flaps00_wet.h"
#include "takeoff_charts/mdl_to_flaps00_wet/v1_wet_curves.h"

#include "takeoff_charts/mdl_to_flaps00_wet/v1_wet_table.inc"

namespace zarn {

namespace {
constexpr Band kBands[] = {
    {0, 0, kV1WetF00Band00000},     {1000, 0, kV1WetF00Band01000},  {2000, 0, kV1WetF00Band02000},
    {3000, 0, kV1WetF00Band03000},  {4000, 0, kV1WetF00Band04000},  {5000, 0, kV1WetF00Band05000},
    {6000, 0, kV1WetF00Band06000},  {7000, 0, kV1WetF00Band07000},  {8000, 0, kV1WetF00Band08000},
    {9000, 0, kV1WetF00Band09000},  {10000, 0, kV1WetF00Band10000}, {11000, 0, kV1WetF00Band11000},
    {12000, 0, kV1WetF00Band12000}, {13000, 0, kV1WetF00Band13000}, {14000, 0, kV1WetF00Band14000},
};
constexpr ChartTable kChart{kBands, InterpWeight, kV1WetF00Order};
} // namespace

void ChartV1WetF00(double band) { EvaluateChart(kChart, band); }

std::span<const NamedCurve> V1WetF00Curves() { return kV1WetF00CurveIndex; }

} // namespace zarn
