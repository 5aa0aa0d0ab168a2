#pragma once
// Internal to the flaps-0 slush-group takeoff-distance charts: the named
// curves of each table for the chart proofs.

#include <span>

#include "core/curve_index.h"

namespace zarn {

/// Every curve of each table by catalogue name ("b03000.s12"); the high
/// chart's list holds bands 7000..10000, band 6000 is in the low chart's.
std::span<const NamedCurve> ToflCntam2F00LoCurves();
std::span<const NamedCurve> ToflCntam2F00HiCurves();

} // namespace zarn
