#pragma once
// Doubles of the five flaps-12 dry charts, linked in their place: each holds
// the bands whose weight rows the charts state at 15 degC, at every
// temperature, run through the real chart evaluator and weight interpolation.
// Every call is logged.

#include <vector>

#include "tests/support/chart_calls.h"

namespace zarn::test {

/// A call's chart is "V2", "VR", "V1", "TOFL Lo" or "TOFL Hi".
using F12ChartCall = ChartCall;

/// The calls since the last ClearF12ChartCalls, in order.
const std::vector<F12ChartCall> &F12ChartCalls();
void ClearF12ChartCalls();

} // namespace zarn::test
