#pragma once
// The named curves of the wet flaps-12 takeoff-distance tables, for their
// chart proofs.

#include <span>

#include "core/curve_index.h"

namespace zarn {

/// Every curve of each table by catalogue name ("b03000.s12"): the low
/// table's bands 0 to 6000 (band 6000 is the high chart's too), the high
/// table's bands 7000 to 14000.
std::span<const NamedCurve> ToflWetF12LoCurves();
std::span<const NamedCurve> ToflWetF12HiCurves();

} // namespace zarn
