// Takeoff distance, flaps 0, wet runway, pressure-altitude bands 0 .. 6000 ft:
// 17 weight rows per band, each a curve of OATDegC, then InterpWeight.
#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps00_wet/mdl_to_flaps00_wet.h"
#include "takeoff_charts/mdl_to_flaps00_wet/tofl_wet_charts.h"

#include "takeoff_charts/mdl_to_flaps00_wet/tofl_wet_low_table.inc"

namespace zarn {
namespace {

constexpr Band kBands[] = {
    {0, 0, kToflWetF00LoBand00000},    {1000, 0, kToflWetF00LoBand01000},
    {2000, 0, kToflWetF00LoBand02000}, {3000, 0, kToflWetF00LoBand03000},
    {4000, 0, kToflWetF00LoBand04000}, {5000, 0, kToflWetF00LoBand05000},
    {6000, 0, kToflWetF00LoBand06000},
};
constexpr ChartTable kChart{kBands, InterpWeight, kToflWetF00LoOrder};

} // namespace

std::span<const Curve> ToflWetF00Band6000Rows() { return kToflWetF00LoBand06000; }
std::span<const NamedCurve> ToflWetF00LoCurves() { return kToflWetF00LoCurveIndex; }

void ChartTOFLWetF00Lo(double band) { EvaluateChart(kChart, band); }

} // namespace zarn
