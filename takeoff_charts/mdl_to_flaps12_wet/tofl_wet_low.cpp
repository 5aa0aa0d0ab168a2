// Takeoff distance, flaps 12, wet runway, pressure-altitude bands 0 .. 6000 ft:
// 17 weight rows per band, each a curve of OATDegC, then InterpWeight.
#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps12_wet/flaps12_wet_internal.h"
#include "takeoff_charts/mdl_to_flaps12_wet/mdl_to_flaps12_wet.h"
#include "takeoff_charts/mdl_to_flaps12_wet/tofl_wet_curves.h"

#include "takeoff_charts/mdl_to_flaps12_wet/tofl_wet_low_table.inc"

namespace zarn {
namespace {

constexpr Band kBands[] = {
    {0, 0, kToflWetF12LoBand00000},    {1000, 0, kToflWetF12LoBand01000},
    {2000, 0, kToflWetF12LoBand02000}, {3000, 0, kToflWetF12LoBand03000},
    {4000, 0, kToflWetF12LoBand04000}, {5000, 0, kToflWetF12LoBand05000},
    {6000, 0, kToflWetF12LoBand06000},
};
constexpr ChartTable kChart{kBands, InterpWeight, kToflWetF12LoOrder};

} // namespace

std::span<const Curve> ToflWetF12Band6000Rows() { return kToflWetF12LoBand06000; }

SumOrder ToflWetF12Band6000Order() { return kToflWetF12LoBand06000Order; }

std::span<const NamedCurve> ToflWetF12LoCurves() { return kToflWetF12LoCurveIndex; }

void ChartTOFLWetF12Lo(double band) { EvaluateChart(kChart, band); }

} // namespace zarn
