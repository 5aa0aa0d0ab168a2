#pragma once
// Internal to the wet-ice flaps-0 VR charts: their curves by the names
// their catalogues give them, for the chart proofs.

#include <span>

#include "core/curve_index.h"

namespace zarn {

std::span<const NamedCurve> VRCntam4F00LoCurves(); ///< bands 0 .. 6000 ft
std::span<const NamedCurve> VRCntam4F00HiCurves(); ///< bands 7000 .. 10000 ft

} // namespace zarn
