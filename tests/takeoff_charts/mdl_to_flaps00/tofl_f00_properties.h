#pragma once
// The field-length charts' proof: both tables' curves, the chart and two-band
// runners, and the shared band 6000 read through both charts.

#include "tests/support/chart_catalogue.h"

namespace zarn::test {

/// Every curve of both field-length tables with the chart and two-band runners.
ChartProof ToflF00Proof();

} // namespace zarn::test
