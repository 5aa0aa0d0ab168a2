#pragma once
// Internal to the wet-ice flaps-0 charts: the band-6000 rows of each pair,
// held by the low chart's table and read by the high chart too (the distance
// pair's high chart with its own 26000-lb row), one line per quantity as its
// charts are made.

#include <span>

#include "core/chart.h"

namespace zarn {

/// Band 6000, slots 0..16, of the low VR chart; the high chart's bottom band.
std::span<const Curve> VRCntam4F00Band6000Rows();

} // namespace zarn
