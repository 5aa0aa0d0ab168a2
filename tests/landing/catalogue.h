#pragma once
// The landing chart catalogue (telling values and shapes) as the tests read it.

#include <nlohmann/json.hpp>
#include <string>

namespace zarn {

/// The whole catalogue, read once.
const nlohmann::json &Catalogue();

/// A number written in the catalogue ("−20", "4619.0").
double Num(const nlohmann::json &text);

} // namespace zarn
