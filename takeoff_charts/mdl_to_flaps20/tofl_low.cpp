// Takeoff distance, flaps 20, dry runway, pressure-altitude bands 0 .. 6000 ft:
// 17 weight rows per band, each a curve of OATDegC, then InterpWeight.
#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"
#include "takeoff_charts/mdl_to_flaps20/tofl_charts.h"

#include "takeoff_charts/mdl_to_flaps20/tofl_low_table.inc"

namespace zarn {
namespace {

constexpr Band kBands[] = {
    {0, 0, kToflF20LoBand00000},    {1000, 0, kToflF20LoBand01000}, {2000, 0, kToflF20LoBand02000},
    {3000, 0, kToflF20LoBand03000}, {4000, 0, kToflF20LoBand04000}, {5000, 0, kToflF20LoBand05000},
    {6000, 0, kToflF20LoBand06000},
};
constexpr ChartTable kChart{kBands, InterpWeight, kToflF20LoOrder};

} // namespace

std::span<const Curve> ToflF20Band6000Rows() { return kToflF20LoBand06000; }
std::span<const NamedCurve> ToflF20LoCurves() { return kToflF20LoCurveIndex; }

void ChartTOFLF20Lo(double band) { EvaluateChart(kChart, band); }

} // namespace zarn
