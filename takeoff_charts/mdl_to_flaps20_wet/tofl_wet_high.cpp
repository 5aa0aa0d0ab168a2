// Takeoff distance, flaps 20, wet runway, pressure-altitude bands 6000 .. 14000 ft:
// 17 weight rows per band, each a curve of OATDegC, then InterpWeight. Band 6000
// is the low chart's own table, so the two charts agree there at every temperature.
#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps20_wet/flaps20_wet_internal.h"
#include "takeoff_charts/mdl_to_flaps20_wet/mdl_to_flaps20_wet.h"

#include "takeoff_charts/mdl_to_flaps20_wet/tofl_wet_high_table.inc"

namespace zarn {
namespace {

const ChartTable &Chart() {
  static const Band bands[] = {
      {6000, 0, ToflWetF20Band6000Rows()}, {7000, 0, kToflWetF20HiBand07000},
      {8000, 0, kToflWetF20HiBand08000},   {9000, 0, kToflWetF20HiBand09000},
      {10000, 0, kToflWetF20HiBand10000},  {11000, 0, kToflWetF20HiBand11000},
      {12000, 0, kToflWetF20HiBand12000},  {13000, 0, kToflWetF20HiBand13000},
      {14000, 0, kToflWetF20HiBand14000},
  };
  static const ChartTable chart{bands, InterpWeight, kToflWetF20HiOrder};
  return chart;
}

} // namespace

std::span<const NamedCurve> ToflWetF20HiCurves() { return kToflWetF20HiCurveIndex; }

void ChartTOFLWetF20Hi(double band) { EvaluateChart(Chart(), band); }

} // namespace zarn
