#include "core/performance_state.h"

namespace zarn {

namespace {
PerformanceState g_state;
}

PerformanceState &State() { return g_state; }

void ResetState() { g_state = PerformanceState{}; }

} // namespace zarn
