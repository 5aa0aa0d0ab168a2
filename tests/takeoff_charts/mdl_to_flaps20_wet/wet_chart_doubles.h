#pragma once
// Doubles of the four wet flaps-20 charts, linked in their place: each holds
// the bands whose weight rows the charts state at 15 degC, at every
// temperature, run through the real chart evaluator and weight interpolation
// (see stated_rows.h for the rows a chart does not state). Every call is
// logged.

#include <vector>

#include "tests/support/chart_calls.h"

namespace zarn::test {

/// A call's chart is "VR", "V1", "TOFL Lo" or "TOFL Hi".
using WetF20ChartCall = ChartCall;

/// The calls since the last ClearWetF20ChartCalls, in order.
const std::vector<WetF20ChartCall> &WetF20ChartCalls();
void ClearWetF20ChartCalls();

} // namespace zarn::test
