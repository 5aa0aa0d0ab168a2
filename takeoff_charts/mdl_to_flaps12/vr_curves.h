#pragma once
// The named curves of the flaps-12 VR chart, for its chart proof.

#include <span>

#include "core/curve_index.h"

namespace zarn {

std::span<const NamedCurve> VRF12Curves();

} // namespace zarn
