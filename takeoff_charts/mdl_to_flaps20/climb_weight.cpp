// Climb-limited takeoff weight, flaps 20: the limit at OATDegC for each 1000-ft
// altitude row of the anti-ice-off or anti-ice-on curve set, interpolated at
// PressAltFt and capped at the maximum takeoff weight. No lower bound: the
// takeoff computation judges a limit below the minimum takeoff weight.
#include "core/chart.h"
#include "core/curve_index.h"
#include "core/performance_state.h"
#include "takeoff_charts/limit_weights.h"
#include "takeoff_charts/mdl_to_flaps20/climb_curves.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"

#include "takeoff_charts/mdl_to_flaps20/climb_weight_table.inc"

namespace zarn {

std::span<const NamedCurve> ClimbWeightF20Curves() { return kClimbWeightF20CurveIndex; }

void ClimbWtF20() {
  // Any value other than 0 selects the anti-ice-on curves.
  if (State().EAIOn != 0)
    FillAltitudeRows(kClimbRowsF20AntiIceOn, kClimbRowsF20AntiIceOnOrder);
  else
    FillAltitudeRows(kClimbRowsF20AntiIceOff, kClimbRowsF20AntiIceOffOrder);
  InterpAltitude();
  CapAndStoreLimit(2);
}

} // namespace zarn
