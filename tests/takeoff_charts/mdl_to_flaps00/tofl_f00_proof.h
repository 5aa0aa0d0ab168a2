#pragma once
// The field-length charts' proof: both tables' curves and the chart and
// two-band runners.

#include "tests/support/chart_catalogue.h"

namespace zarn::test {

/// Every curve of both field-length tables with the chart and two-band runners.
ChartProof ToflF00Proof();

} // namespace zarn::test
