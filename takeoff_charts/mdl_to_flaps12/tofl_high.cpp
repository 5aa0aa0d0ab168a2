// Takeoff distance, flaps 12, dry runway, pressure-altitude bands 6000 .. 14000 ft:
// 17 weight rows per band, each a curve of OATDegC, then InterpWeight. Band 6000
// is the low chart's own table, so the two charts agree there at every temperature.
#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps12/flaps12_internal.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"
#include "takeoff_charts/mdl_to_flaps12/tofl_curves.h"

#include "takeoff_charts/mdl_to_flaps12/tofl_high_table.inc"

namespace zarn {
namespace {

const ChartTable &Chart() {
  // Band 6000 is summed in this chart's order; both tables keep the same one.
  static const Band bands[] = {
      {6000, 0, ToflF12Band6000Rows()}, {7000, 0, kToflF12HiBand07000},
      {8000, 0, kToflF12HiBand08000},   {9000, 0, kToflF12HiBand09000},
      {10000, 0, kToflF12HiBand10000},  {11000, 0, kToflF12HiBand11000},
      {12000, 0, kToflF12HiBand12000},  {13000, 0, kToflF12HiBand13000},
      {14000, 0, kToflF12HiBand14000},
  };
  static const ChartTable chart{bands, InterpWeight, kToflF12HiOrder};
  return chart;
}

} // namespace

std::span<const NamedCurve> ToflF12HiCurves() { return kToflF12HiCurveIndex; }

void ChartTOFLF12Hi(double band) { EvaluateChart(Chart(), band); }

} // namespace zarn
