// Takeoff distance, flaps 20, wet runway, pressure-altitude bands 0 .. 6000 ft:
// 17 weight rows per band, each a curve of OATDegC, then InterpWeight.
#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps20_wet/flaps20_wet_internal.h"
#include "takeoff_charts/mdl_to_flaps20_wet/mdl_to_flaps20_wet.h"

#include "takeoff_charts/mdl_to_flaps20_wet/tofl_wet_low_table.inc"

namespace zarn {
namespace {

constexpr Band kBands[] = {
    {0, 0, kToflWetF20LoBand00000},    {1000, 0, kToflWetF20LoBand01000},
    {2000, 0, kToflWetF20LoBand02000}, {3000, 0, kToflWetF20LoBand03000},
    {4000, 0, kToflWetF20LoBand04000}, {5000, 0, kToflWetF20LoBand05000},
    {6000, 0, kToflWetF20LoBand06000},
};
constexpr ChartTable kChart{kBands, InterpWeight, kToflWetF20LoOrder};

} // namespace

std::span<const Curve> ToflWetF20Band6000Rows() { return kToflWetF20LoBand06000; }
std::span<const NamedCurve> ToflWetF20LoCurves() { return kToflWetF20LoCurveIndex; }

void ChartTOFLWetF20Lo(double band) { EvaluateChart(kChart, band); }

} // namespace zarn
