#pragma once
// Internal to the flaps-0 slush-group V1 charts: the named curves of each
// table for the chart proofs.

#include <span>

#include "core/curve_index.h"

namespace zarn {

/// Every curve of the low table by catalogue name ("b03000.s12"), band 6000
/// included (the high chart reads it from there).
std::span<const NamedCurve> V1Cntam2F00LoCurves();
/// The high table's, bands 7000..10000.
std::span<const NamedCurve> V1Cntam2F00HiCurves();

} // namespace zarn
