#pragma once
// The named curves of the wet flaps-20 V1 chart, for its chart proof.

#include <span>

#include "core/curve_index.h"

namespace zarn {

std::span<const NamedCurve> V1WetF20Curves();

} // namespace zarn
