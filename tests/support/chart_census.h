#pragma once
// Census fields over the pieces between breakpoints (shapes of the pieces,
// ends, steps, value range), shared by the chart proofs.

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/chart_catalogue.h"

namespace zarn::test {

/// Checks the piece-shape fields of a census statement: empty when they hold.
std::string CheckCensusShapes(const nlohmann::json &s, const ChartProof &proof);

int Degree(const Piece &p);

} // namespace zarn::test
