#pragma once
// The named curves of the flaps-12 takeoff-distance tables, for their chart
// proofs.

#include <span>

#include "core/curve_index.h"

namespace zarn {

/// Every curve of each table by catalogue name ("b03000.s12"); the high
/// chart's list holds bands 7000..14000, band 6000 is in the low chart's.
std::span<const NamedCurve> ToflF12LoCurves();
std::span<const NamedCurve> ToflF12HiCurves();

} // namespace zarn
