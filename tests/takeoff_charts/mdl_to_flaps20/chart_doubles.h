#pragma once
// Doubles of the five flaps-20 dry charts, linked in their place: each holds
// the bands for which the chart states its weight rows at 15 degC (its
// telling rows), those rows at every temperature, and runs them through the
// real chart evaluator and weight interpolation; a band without stated rows
// is not held. Every call is logged.

#include <vector>

#include "tests/support/chart_calls.h"

namespace zarn::test {

/// A call's chart is "V2", "VR", "V1", "TOFL Lo" or "TOFL Hi".
using F20ChartCall = ChartCall;

/// The calls since the last ClearF20ChartCalls, in order.
const std::vector<F20ChartCall> &F20ChartCalls();
void ClearF20ChartCalls();

} // namespace zarn::test
