// Takeoff distance, flaps 0, compacted snow, bands 6000 .. 10000 ft, 17
// weight rows per band, each a curve of OATDegC, then InterpWeight. Band 6000
// is the low chart's own table, so the two charts agree there at every
// temperature.
#include "contaminated_takeoff/compacted_snow_f00/band6000_rows.h"
#include "contaminated_takeoff/compacted_snow_f00/compacted_snow_f00.h"
#include "contaminated_takeoff/compacted_snow_f00/tofl_curves.h"
#include "core/chart.h"
#include "core/curve_index.h"

#include "contaminated_takeoff/compacted_snow_f00/tofl_high_table.inc"

namespace zarn {
namespace {

const ChartTable &Chart() {
  static const Band bands[] = {
      {6000, 0, ToflCntam3F00Band6000Rows()}, {7000, 0, kToflCntam3F00HiBand07000},
      {8000, 0, kToflCntam3F00HiBand08000},   {9000, 0, kToflCntam3F00HiBand09000},
      {10000, 0, kToflCntam3F00HiBand10000},
  };
  static const ChartTable chart{bands, InterpWeight, kToflCntam3F00HiOrder};
  return chart;
}

} // namespace

std::span<const NamedCurve> ToflCntam3F00HiCurves() { return kToflCntam3F00HiCurveIndex; }

void ChartTOFLCntam3F00Hi(double band) { EvaluateChart(Chart(), band); }

} // namespace zarn
