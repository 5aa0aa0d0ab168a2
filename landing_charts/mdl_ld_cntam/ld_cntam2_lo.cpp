// Landing distance on slush, standing water or loose snow, pressure-altitude bands 0 .. 6000 ft:
// 16 weight rows per band, each a curve of OATDegC, then the contaminated
// landing weight interpolation.
#include "core/chart.h"
#include "core/curve_index.h"
#include "landing_charts/landing_chart_tables.h"
#include "landing_charts/mdl_ld_cntam/ld_cntam_charts.h"

#include "landing_charts/mdl_ld_cntam/ld_cntam2_lo_table.inc"

namespace zarn {
namespace {

constexpr Band kBands[] = {
    {0, 1, kLdCntam2LoBand00000},    {1000, 1, kLdCntam2LoBand01000},
    {2000, 1, kLdCntam2LoBand02000}, {3000, 1, kLdCntam2LoBand03000},
    {4000, 1, kLdCntam2LoBand04000}, {5000, 1, kLdCntam2LoBand05000},
    {6000, 1, kLdCntam2LoBand06000},
};
constexpr ChartTable kChart{kBands, InterpWeightLandCntam, kLdCntam2LoOrder};

} // namespace

std::span<const Curve> LandDistCntam2Band6000Rows() { return kLdCntam2LoBand06000; }

std::span<const NamedCurve> LdCntam2LoCurves() { return kLdCntam2LoCurveIndex; }

void ChartLandDistCntam2Lo(double band) { EvaluateChart(kChart, band); }

} // namespace zarn
