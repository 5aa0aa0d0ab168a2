#pragma once
// Internal to the compacted-snow flaps-0 takeoff-distance charts: their
// curves by the names their catalogues give them, for the chart proofs.

#include <span>

#include "core/curve_index.h"

namespace zarn {

std::span<const NamedCurve> ToflCntam3F00LoCurves(); ///< bands 0 .. 6000 ft
std::span<const NamedCurve> ToflCntam3F00HiCurves(); ///< bands 7000 .. 10000 ft

} // namespace zarn
