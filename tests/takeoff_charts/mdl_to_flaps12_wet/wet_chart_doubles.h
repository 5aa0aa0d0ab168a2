#pragma once
// Doubles of the four wet flaps-12 charts, linked in their place: each holds
// the bands whose weight rows the charts state at 15 degC, at every
// temperature, run through the real chart evaluator and weight interpolation
// (see stated_rows.h for the rows a chart does not state). Every call is
// logged.

#include <vector>

#include "tests/support/chart_calls.h"

namespace zarn::test {

/// A call's chart is "VR", "V1", "TOFL Lo" or "TOFL Hi".
using WetF12ChartCall = ChartCall;

/// The calls since the last ClearWetF12ChartCalls, in order.
const std::vector<WetF12ChartCall> &WetF12ChartCalls();
void ClearWetF12ChartCalls();

} // namespace zarn::test
