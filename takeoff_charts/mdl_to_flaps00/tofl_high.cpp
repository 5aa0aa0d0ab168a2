// Takeoff field length, flaps 0, dry runway, pressure-altitude bands 6000 .. 14000 ft:
// 17 weight rows per band, each a curve of OATDegC, then InterpWeight. Band 6000
// is the low chart's own table, so the two charts agree there at every temperature.
#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "takeoff_charts/mdl_to_flaps00/tofl_charts.h"

#include "takeoff_charts/mdl_to_flaps00/tofl_high_table.inc"

namespace zarn {
namespace {

const ChartTable &Chart() {
  static const Band bands[] = {
      {6000, 0, ToflF00Band6000Rows()},
      {7000, 0, kToflB7000},
      {8000, 0, kToflB8000},
      {9000, 0, kToflB9000},
      {10000, 0, kToflB10000},
      {11000, 0, kToflB11000},
      {12000, 0, kToflB12000},
      {13000, 0, kToflB13000},
      {14000, 0, kToflB14000},
  };
  static const ChartTable chart{bands, InterpWeight, kToflB7000Order};
  return chart;
}

} // namespace

std::span<const NamedCurve> ToflF00HiCurves() { return kToflF00HiCurveIndex; }

void ChartTOFLF00Hi(double band) { EvaluateChart(Chart(), band); }

} // namespace zarn
