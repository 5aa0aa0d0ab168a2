// Wind, runway-slope and engine anti-ice corrections of the flaps-12 dry
// takeoff field length, each on the distance the one before produced.
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12/flaps12_internal.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"
#include "takeoff_charts/runway_corrections.h"

#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps12/tofl_corrections_table.inc"

namespace zarn {
namespace {

double At(ToflCorrectionF12 fn, double d) {
  return EvaluateCurve(kToflCorrectionsF12[static_cast<int>(fn)], d, kToflCorrectionsF12Order);
}

} // namespace

double ToflCorrectionF12At(ToflCorrectionF12 fn, double distance_ft) { return At(fn, distance_ft); }

void CorrTOFLF12() {
  PerformanceState &s = State();
  double &d = s.ChartResult;
  d = s.TOFLDryFt;
  // Wind: both rates are negative, so a headwind shortens and a tailwind
  // (a negative component) lengthens the distance.
  CorrectForWind(
      s.HeadwindKt, [](double x) { return At(ToflCorrectionF12::Headwind, x); },
      [](double x) { return At(ToflCorrectionF12::Tailwind, x); });
  // Below 3500 ft every slope rate is 0.
  CorrectForSlope(s.RunwaySlopePct,
                  {[](double x) { return At(ToflCorrectionF12::DownFirst, x); },
                   [](double x) { return At(ToflCorrectionF12::DownBeyond, x); },
                   [](double x) { return At(ToflCorrectionF12::UpFirst, x); },
                   [](double x) { return At(ToflCorrectionF12::UpBeyond, x); }});
  // Anti-ice (only the value 1) replaces the distance by the anti-ice-on
  // distance, the same one below 3500 ft.
  if (s.EAIOn == 1)
    d = At(ToflCorrectionF12::AntiIce, d);
  s.TOFLDryFt = d;
}

} // namespace zarn
