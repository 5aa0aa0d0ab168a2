#pragma once
// The generic statement kinds of the chart catalogues (tools/chartgen/
// chartgen/kinds.py holds the same for the generator's verifier). A statement
// names its curves itself; one about another chart's curves names that chart
// in "chart", whose curves the proof holds in ChartProof::charts.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/chart_catalogue.h"

namespace zarn::test {

/// Checks a statement of a generic kind: empty when it holds, else the
/// finding; no value when the kind is not a generic one.
std::optional<std::string> CheckGenericKind(const nlohmann::json &s, const ChartProof &proof);

} // namespace zarn::test
