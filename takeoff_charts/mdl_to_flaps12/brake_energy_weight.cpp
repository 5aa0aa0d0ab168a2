// Brake-energy-limited takeoff weight, flaps 12: from 3000 ft up the limit at
// OATDegC for each 1000-ft altitude row, interpolated at PressAltFt; below
// 3000 ft the maximum takeoff weight. Then corrected for runway slope and wind
// and capped at the maximum takeoff weight.
#include "core/performance_state.h"
#include "takeoff_charts/limit_weights.h"
#include "takeoff_charts/mdl_to_flaps12/flaps12_internal.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"
#include "takeoff_charts/runway_corrections.h"

#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps12/brake_energy_table.inc"

namespace zarn {
namespace {

double Rate(BrakeEnergyRateF12 r, double w) {
  return EvaluateCurve(kBrakeEnergyRatesF12[static_cast<int>(r)], w, kBrakeEnergyF12Order);
}

} // namespace

double BrakeEnergyRateF12At(BrakeEnergyRateF12 rate, double weight_lb) {
  return Rate(rate, weight_lb);
}

void BrakeEnergyWtF12() {
  PerformanceState &s = State();
  if (s.PressAltFt < 3000) {
    // No brake-energy limit below 3000 ft: the slots stay as they are.
    s.ChartResult = s.MaxTakeoffWeightLb;
  } else {
    FillAltitudeRows(kBrakeEnergyRowsF12, kBrakeEnergyF12Order);
    InterpAltitude();
  }
  CorrectForSlope(s.RunwaySlopePct,
                  {[](double w) { return Rate(BrakeEnergyRateF12::Downhill, w); },
                   [](double w) { return Rate(BrakeEnergyRateF12::FurtherDownhill, w); },
                   [](double w) { return Rate(BrakeEnergyRateF12::Uphill, w); },
                   [](double w) { return Rate(BrakeEnergyRateF12::FurtherUphill, w); }});
  // Wind: a headwind raises the limit, a tailwind (negative) lowers it.
  CorrectForWind(
      s.HeadwindKt, [](double w) { return Rate(BrakeEnergyRateF12::Headwind, w); },
      [](double w) { return Rate(BrakeEnergyRateF12::Tailwind, w); });
  CapAndStoreLimit(3);
}

} // namespace zarn
