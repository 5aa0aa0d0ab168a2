// Takeoff field length, flaps 0, dry runway, pressure-altitude bands 0 .. 6000 ft:
// 17 weight rows per band, each a curve of OATDegC, then InterpWeight.
#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "takeoff_charts/mdl_to_flaps00/tofl_charts.h"

#include "takeoff_charts/mdl_to_flaps00/tofl_low_table.inc"

namespace zarn {
namespace {

constexpr Band kBands[] = {
    {0, 0, kToflB0},       {1000, 0, kToflB1000}, {2000, 0, kToflB2000}, {3000, 0, kToflB3000},
    {4000, 0, kToflB4000}, {5000, 0, kToflB5000}, {6000, 0, kToflB6000},
};
constexpr ChartTable kChart{kBands, InterpWeight, kToflB0Order};

} // namespace

std::span<const Curve> ToflF00Band6000Rows() { return kToflB6000; }
std::span<const NamedCurve> ToflF00LoCurves() { return kToflF00LoCurveIndex; }

void ChartTOFLF00Lo(double band) { EvaluateChart(kChart, band); }

} // namespace zarn
