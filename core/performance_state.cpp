/*
 * Holds the shared state; resetting assigns in place, so State() references stay valid.
 */
#include "core/performance_state.h"

namespace zarn {

PerformanceState detail::g_state;

void ResetState() { detail::g_state = PerformanceState{}; }

} // namespace zarn
