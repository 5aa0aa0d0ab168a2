// Climb-limited takeoff weight, flaps 12: the limit at OATDegC for each 1000-ft
// altitude row of the anti-ice-off or anti-ice-on curve set, interpolated at
// PressAltFt and capped at the maximum takeoff weight.
#include "core/performance_state.h"
#include "takeoff_charts/limit_weights.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"

#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps12/climb_weight_table.inc"

namespace zarn {

void ClimbWtF12() {
  // Any value other than 0 selects the anti-ice-on curves.
  FillAltitudeRows(State().EAIOn != 0 ? std::span<const Curve>(kClimbRowsAntiIceOnF12)
                                      : std::span<const Curve>(kClimbRowsAntiIceOffF12),
                   kClimbWeightF12Order);
  InterpAltitude();
  CapAndStoreLimit(2);
}

} // namespace zarn
