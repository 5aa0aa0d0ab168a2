#pragma once
// The named curves of the wet flaps-12 takeoff-distance tables, for their
// chart proofs.

#include <span>

#include "core/curve_index.h"

namespace zarn {

/// Every curve of the low table by catalogue name ("b03000.s12"), bands 0 to
/// 6000 (band 6000 is the high chart's too).
std::span<const NamedCurve> ToflWetF12LoCurves();

} // namespace zarn
