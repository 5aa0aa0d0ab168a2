#pragma once
// The field-length charts' falls with temperature (where a row falls, how far,
// the census of falling pieces) and the coefficient examples, checked on the
// shipped tables in double precision.

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/chart_catalogue.h"

namespace zarn::test {

std::string CheckFallingPieces(const ChartProof &proof, const nlohmann::json &s);
std::string CheckLightFalls(const ChartProof &proof, const nlohmann::json &s);

} // namespace zarn::test
