// Landing distance on wet ice, pressure-altitude bands 6000 .. 10000 ft:
// 16 weight rows per band, each a curve of OATDegC, then the contaminated
// landing weight interpolation. Band 6000 is the low chart's own table, so the
// two charts agree there at every temperature and weight.
#include "core/chart.h"
#include "core/curve_index.h"
#include "landing_charts/landing_chart_tables.h"
#include "landing_charts/mdl_ld_cntam/ld_cntam_charts.h"

#include "landing_charts/mdl_ld_cntam/ld_cntam4_hi_table.inc"

namespace zarn {
namespace {

const ChartTable &Chart() {
  static const Band bands[] = {
      {6000, 1, LandDistCntam4Band6000Rows()}, {7000, 1, kLdCntam4HiBand07000},
      {8000, 1, kLdCntam4HiBand08000},         {9000, 1, kLdCntam4HiBand09000},
      {10000, 1, kLdCntam4HiBand10000},
  };
  static const ChartTable chart{bands, InterpWeightLandCntam, kLdCntam4HiOrder};
  return chart;
}

} // namespace

std::span<const NamedCurve> LdCntam4HiCurves() { return kLdCntam4HiCurveIndex; }

void ChartLandDistCntam4Hi(double band) { EvaluateChart(Chart(), band); }

} // namespace zarn
