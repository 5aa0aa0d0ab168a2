#pragma once
// Internal to the flaps-0 slush-group charts: the band-6000 rows of each pair,
// held by the low chart's table and read by the high chart too, so the two
// charts agree there at every temperature.

#include <span>

#include "core/chart.h"

namespace zarn {

/// Band 6000, slots 0..16, of each low chart; the high chart's bottom band.
std::span<const Curve> ToflCntam2F00Band6000Rows();
std::span<const Curve> V1Cntam2F00Band6000Rows();
std::span<const Curve> VRCntam2F00Band6000Rows();
std::span<const Curve> V2Cntam2F00Band6000Rows();

} // namespace zarn
