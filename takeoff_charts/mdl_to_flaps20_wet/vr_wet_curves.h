#pragma once
// The named curves of the wet flaps-20 VR chart, for its chart proof.

#include <span>

#include "core/curve_index.h"

namespace zarn {

std::span<const NamedCurve> VRWetF20Curves();

} // namespace zarn
