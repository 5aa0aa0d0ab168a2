// Climb-limited takeoff weight, flaps 0: the limit at OATDegC for each 1000-ft
// altitude row of the anti-ice-off or anti-ice-on curve set, interpolated at
// PressAltFt and capped at the maximum takeoff weight.
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/flaps00_internal.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"

#include "takeoff_charts/mdl_to_flaps00/climb_weight_table.inc"

namespace zarn {

std::span<const NamedCurve> ClimbWeightCurves() { return kClimbWeightF00CurveIndex; }

void ClimbWtF00() {
  // Any value other than 0 selects the anti-ice-on curves.
  if (State().EAIOn != 0)
    FillAltitudeRows(kClimbRowsAntiIceOn, kClimbRowsAntiIceOnOrder);
  else
    FillAltitudeRows(kClimbRowsAntiIceOff, kClimbRowsAntiIceOffOrder);
  InterpAltitude();
  CapAndStoreLimit(2);
}

} // namespace zarn
