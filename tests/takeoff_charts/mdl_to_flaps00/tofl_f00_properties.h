#pragma once
// The field-length charts' own catalogue properties (steps, counts, orders,
// falls), checked on the shipped tables in double precision.

#include "tests/support/chart_catalogue.h"

namespace zarn::test {

/// Every curve of both field-length tables with the chart properties and the
/// chart and two-band runners.
ChartProof ToflF00Proof();

} // namespace zarn::test
