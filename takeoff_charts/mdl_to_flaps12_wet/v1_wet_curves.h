#pragma once
// The named curves of the wet flaps-12 V1 chart, for its chart proof.

#include <span>

#include "core/curve_index.h"

namespace zarn {

std::span<const NamedCurve> V1WetF12Curves();

} // namespace zarn
