#pragma once
// Doubles of the eight flaps-0 slush-group charts, linked in their place: each
// holds the chart's own bands with the weight rows the charts state at 15 degC,
// at every temperature, through the real chart evaluator and weight
// interpolation. Every call is logged.

#include <string>
#include <vector>

namespace zarn::test {

/// The calls since the last ClearSlushChartCalls, as "TOFL Lo 5000", "V2 Hi 6000", …
const std::vector<std::string> &SlushChartCalls();
void ClearSlushChartCalls();

} // namespace zarn::test
