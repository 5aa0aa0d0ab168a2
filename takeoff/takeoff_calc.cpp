#include "takeoff/takeoff_calc.h"

#include "core/performance_state.h"

namespace zarn {

// The driver's chart procedures are not built yet: no limit and no result.
void TakeoffCalc() {}

} // namespace zarn
