// Landing distance on compacted snow, pressure-altitude bands 0 .. 6000 ft:
// 16 weight rows per band, each a curve of OATDegC, then the contaminated
// landing weight interpolation.
#include "core/chart.h"
#include "core/curve_index.h"
#include "landing_charts/landing_chart_tables.h"
#include "landing_charts/mdl_ld_cntam/ld_cntam_charts.h"

#include "landing_charts/mdl_ld_cntam/ld_cntam3_lo_table.inc"

namespace zarn {
namespace {

constexpr Band kBands[] = {
    {0, 1, kLdCntam3LoBand00000},    {1000, 1, kLdCntam3LoBand01000},
    {2000, 1, kLdCntam3LoBand02000}, {3000, 1, kLdCntam3LoBand03000},
    {4000, 1, kLdCntam3LoBand04000}, {5000, 1, kLdCntam3LoBand05000},
    {6000, 1, kLdCntam3LoBand06000},
};
constexpr ChartTable kChart{kBands, InterpWeightLandCntam, kLdCntam3LoOrder};

} // namespace

std::span<const Curve> LandDistCntam3Band6000Rows() { return kLdCntam3LoBand06000; }

std::span<const NamedCurve> LdCntam3LoCurves() { return kLdCntam3LoCurveIndex; }

void ChartLandDistCntam3Lo(double band) { EvaluateChart(kChart, band); }

} // namespace zarn
