// Takeoff distance, flaps 12, wet runway, pressure-altitude bands 6000 .. 14000 ft:
// 17 weight rows per band, each a curve of OATDegC, then InterpWeight. Band 6000
// is the low chart's own table, summed in its order, so the two charts agree there
// at every temperature.
#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps12_wet/flaps12_wet_internal.h"
#include "takeoff_charts/mdl_to_flaps12_wet/mdl_to_flaps12_wet.h"
#include "takeoff_charts/mdl_to_flaps12_wet/tofl_wet_curves.h"

#include "takeoff_charts/mdl_to_flaps12_wet/tofl_wet_high_table.inc"

namespace zarn {
namespace {

const ChartTable &Chart() {
  static const Band bands[] = {
      {6000, 0, ToflWetF12Band6000Rows(), ToflWetF12Band6000Order()},
      {7000, 0, kToflWetF12HiBand07000},
      {8000, 0, kToflWetF12HiBand08000},   {9000, 0, kToflWetF12HiBand09000},
      {10000, 0, kToflWetF12HiBand10000},  {11000, 0, kToflWetF12HiBand11000},
      {12000, 0, kToflWetF12HiBand12000},  {13000, 0, kToflWetF12HiBand13000},
      {14000, 0, kToflWetF12HiBand14000},
  };
  static const ChartTable chart{bands, InterpWeight, kToflWetF12HiOrder};
  return chart;
}

} // namespace

std::span<const NamedCurve> ToflWetF12HiCurves() { return kToflWetF12HiCurveIndex; }

void ChartTOFLWetF12Hi(double band) { EvaluateChart(Chart(), band); }

} // namespace zarn
