// Landing distance on slush, standing water or loose snow, pressure-altitude bands 6000 .. 10000
// ft: 16 weight rows per band, each a curve of OATDegC, then the contaminated landing weight
// interpolation. Band 6000 is the low chart's own table, so the two charts agree there at every
// temperature and weight.
#include "core/chart.h"
#include "core/curve_index.h"
#include "landing_charts/landing_chart_tables.h"
#include "landing_charts/mdl_ld_cntam/ld_cntam_charts.h"

#include "landing_charts/mdl_ld_cntam/ld_cntam2_hi_table.inc"

namespace zarn {
namespace {

const ChartTable &Chart() {
  static const Band bands[] = {
      {6000, 1, LandDistCntam2Band6000Rows()}, {7000, 1, kLdCntam2HiBand07000},
      {8000, 1, kLdCntam2HiBand08000},         {9000, 1, kLdCntam2HiBand09000},
      {10000, 1, kLdCntam2HiBand10000},
  };
  static const ChartTable chart{bands, InterpWeightLandCntam, kLdCntam2HiOrder};
  return chart;
}

} // namespace

std::span<const NamedCurve> LdCntam2HiCurves() { return kLdCntam2HiCurveIndex; }

void ChartLandDistCntam2Hi(double band) { EvaluateChart(Chart(), band); }

} // namespace zarn
