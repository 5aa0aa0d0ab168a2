// Takeoff distance, flaps 0, compacted snow, bands 0 .. 6000 ft, 17 weight
// rows per band, each a curve of OATDegC, then InterpWeight.
#include "contaminated_takeoff/compacted_snow_f00/band6000_rows.h"
#include "contaminated_takeoff/compacted_snow_f00/compacted_snow_f00.h"
#include "contaminated_takeoff/compacted_snow_f00/tofl_curves.h"
#include "core/chart.h"
#include "core/curve_index.h"

#include "contaminated_takeoff/compacted_snow_f00/tofl_low_table.inc"

namespace zarn {
namespace {

constexpr Band kBands[] = {
    {0, 0, kToflCntam3F00LoBand00000},    {1000, 0, kToflCntam3F00LoBand01000},
    {2000, 0, kToflCntam3F00LoBand02000}, {3000, 0, kToflCntam3F00LoBand03000},
    {4000, 0, kToflCntam3F00LoBand04000}, {5000, 0, kToflCntam3F00LoBand05000},
    {6000, 0, kToflCntam3F00LoBand06000},
};
constexpr ChartTable kChart{kBands, InterpWeight, kToflCntam3F00LoOrder};

} // namespace

std::span<const Curve> ToflCntam3F00Band6000Rows() { return kToflCntam3F00LoBand06000; }

std::span<const NamedCurve> ToflCntam3F00LoCurves() { return kToflCntam3F00LoCurveIndex; }

void ChartTOFLCntam3F00Lo(double band) { EvaluateChart(kChart, band); }

} // namespace zarn
