#pragma once
// Doubles of the six flaps-0 wet-ice charts, linked in their place: each holds
// the chart's own bands with the weight rows the charts state at 15 degC, at
// every temperature, through the real chart evaluator and weight
// interpolation. Every call is logged.

#include "tests/support/telling_rows_chart.h"

namespace zarn::test {

/// The calls since the last Clear(), named "TOFL Lo", "V1 Hi", "VR Lo", …
ChartCallLog &WetIceChartCalls();

} // namespace zarn::test
