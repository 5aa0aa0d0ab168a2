#pragma once
// The named curves of the wet flaps-0 V1 chart, for its chart proof.

#include <span>

#include "core/curve_index.h"

namespace zarn {

std::span<const NamedCurve> V1WetF00Curves();

} // namespace zarn
