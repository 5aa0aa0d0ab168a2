#pragma once
// The named curves of the wet flaps-12 VR chart, for its chart proof.

#include <span>

#include "core/curve_index.h"

namespace zarn {

std::span<const NamedCurve> VRWetF12Curves();

} // namespace zarn
