#pragma once
// Internal to the compacted-snow flaps-0 charts: the band-6000 rows of each
// pair, held by the low chart's table and read by the high chart too, so the
// two charts agree there at every temperature.

#include <span>

#include "core/chart.h"

namespace zarn {

/// Band 6000, slots 0..16, of each low chart; the high chart's bottom band.
std::span<const Curve> VRCntam3F00Band6000Rows();
std::span<const Curve> ToflCntam3F00Band6000Rows();

} // namespace zarn
