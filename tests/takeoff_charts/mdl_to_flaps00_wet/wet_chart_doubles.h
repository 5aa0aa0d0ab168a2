#pragma once
// Doubles of the four wet flaps-0 charts, linked in their place: each holds
// the chart's own bands with the weight rows the charts give at 15 degC (their
// telling rows), at every temperature, and runs them through the real chart
// evaluator and weight interpolation. Every call is logged.

#include <vector>

#include "tests/support/chart_calls.h"

namespace zarn::test {

/// A call's chart is "VR", "V1", "TOFL Lo" or "TOFL Hi".
using WetChartCall = ChartCall;

/// The calls since the last ClearWetChartCalls, in order.
const std::vector<WetChartCall> &WetChartCalls();
void ClearWetChartCalls();

} // namespace zarn::test
