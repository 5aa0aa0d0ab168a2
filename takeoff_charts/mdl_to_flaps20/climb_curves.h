#pragma once
// The named curves of the flaps-20 climb-limit chart, for its chart proof.

#include <span>

#include "core/curve_index.h"

namespace zarn {

std::span<const NamedCurve> ClimbWeightF20Curves();

} // namespace zarn
