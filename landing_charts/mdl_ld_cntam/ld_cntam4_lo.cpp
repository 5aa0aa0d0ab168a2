// Landing distance on wet ice, pressure-altitude bands 0 .. 6000 ft:
// 16 weight rows per band, each a curve of OATDegC, then the contaminated
// landing weight interpolation.
#include "core/chart.h"
#include "core/curve_index.h"
#include "landing_charts/landing_chart_tables.h"
#include "landing_charts/mdl_ld_cntam/ld_cntam_charts.h"

#include "landing_charts/mdl_ld_cntam/ld_cntam4_lo_table.inc"

namespace zarn {
namespace {

constexpr Band kBands[] = {
    {0, 1, kLdCntam4LoBand00000},    {1000, 1, kLdCntam4LoBand01000},
    {2000, 1, kLdCntam4LoBand02000}, {3000, 1, kLdCntam4LoBand03000},
    {4000, 1, kLdCntam4LoBand04000}, {5000, 1, kLdCntam4LoBand05000},
    {6000, 1, kLdCntam4LoBand06000},
};
constexpr ChartTable kChart{kBands, InterpWeightLandCntam, kLdCntam4LoOrder};

} // namespace

std::span<const Curve> LandDistCntam4Band6000Rows() { return kLdCntam4LoBand06000; }

std::span<const NamedCurve> LdCntam4LoCurves() { return kLdCntam4LoCurveIndex; }

void ChartLandDistCntam4Lo(double band) { EvaluateChart(kChart, band); }

} // namespace zarn
