#pragma once
// The named curves of the flaps-12 V2 chart, for its chart proof.

#include <span>

#include "core/curve_index.h"

namespace zarn {

std::span<const NamedCurve> V2F12Curves();

} // namespace zarn
