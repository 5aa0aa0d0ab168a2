#pragma once
// The named curves of the flaps-0 speed charts, for the chart proofs.

#include <span>

#include "core/curve_index.h"

namespace zarn {

std::span<const NamedCurve> V1F00Curves();
std::span<const NamedCurve> VRF00Curves();
std::span<const NamedCurve> V2F00Curves();

} // namespace zarn
