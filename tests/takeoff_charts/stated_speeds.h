// Stated speeds through a chart module's entry: each case sets altitude,
// temperature and weight, runs the entry and reads the speed it writes.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/performance_state.h"

namespace zarn::test {

struct StatedSpeed {
  const char *name;
  double alt, oat, w, want;
  double tol = 0; // 0: the call's tolerance
};

// The entry gives each stated speed in `out` within the case's tolerance (or
// `tol`), and leaves it in the chart block's result.
inline void ExpectStated(void (*entry)(), double PerformanceState::*out,
                         const std::vector<StatedSpeed> &cases, double tol = 1e-9) {
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    PerformanceState &s = State();
    s.PressAltFt = c.alt;
    s.OATDegC = c.oat;
    s.GrossWeightLb = c.w;
    entry();
    EXPECT_NEAR(s.*out, c.want, c.tol > 0 ? c.tol : tol);
    EXPECT_EQ(s.ChartResult, s.*out);
  }
}

} // namespace zarn::test
