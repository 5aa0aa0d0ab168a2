#pragma once
// The named curves of the flaps-20 speed charts, for their chart proofs.

#include <span>

#include "core/curve_index.h"

namespace zarn {

std::span<const NamedCurve> V2F20Curves();
std::span<const NamedCurve> VRF20Curves();
std::span<const NamedCurve> V1F20Curves();

} // namespace zarn
