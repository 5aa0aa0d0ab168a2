// Takeoff distance, flaps 12, dry runway, pressure-altitude bands 0 .. 6000 ft:
// 17 weight rows per band, each a curve of OATDegC, then InterpWeight.
#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps12/flaps12_internal.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"
#include "takeoff_charts/mdl_to_flaps12/tofl_curves.h"

#include "takeoff_charts/mdl_to_flaps12/tofl_low_table.inc"

namespace zarn {
namespace {

constexpr Band kBands[] = {
    {0, 0, kToflF12LoBand00000},    {1000, 0, kToflF12LoBand01000},
    {2000, 0, kToflF12LoBand02000}, {3000, 0, kToflF12LoBand03000},
    {4000, 0, kToflF12LoBand04000}, {5000, 0, kToflF12LoBand05000},
    {6000, 0, kToflF12LoBand06000},
};
constexpr ChartTable kChart{kBands, InterpWeight, kToflF12LoOrder};

} // namespace

std::span<const Curve> ToflF12Band6000Rows() { return kToflF12LoBand06000; }
std::span<const NamedCurve> ToflF12LoCurves() { return kToflF12LoCurveIndex; }

void ChartTOFLF12Lo(double band) { EvaluateChart(kChart, band); }

} // namespace zarn
