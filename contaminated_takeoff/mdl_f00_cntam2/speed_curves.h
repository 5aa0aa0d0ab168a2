#pragma once
// Internal to the flaps-0 slush-group speed charts: their curves by the names
// their catalogues give them, for the chart proofs.

#include <span>

#include "core/curve_index.h"

namespace zarn {

std::span<const NamedCurve> V2Cntam2F00LoCurves(); ///< bands 0 .. 6000 ft
std::span<const NamedCurve> V2Cntam2F00HiCurves(); ///< bands 7000 .. 10000 ft
std::span<const NamedCurve> VRCntam2F00LoCurves(); ///< bands 0 .. 6000 ft
std::span<const NamedCurve> VRCntam2F00HiCurves(); ///< bands 7000 .. 10000 ft

} // namespace zarn
