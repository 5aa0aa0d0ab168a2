#pragma once
// Internal to the flaps-0 wet takeoff-distance charts: the band-6000 rows that
// both charts hold (one table, read by both).

#include <span>

#include "core/chart.h"

namespace zarn {

/// Band 6000, slots 0..16: the low chart's top band and the high chart's bottom band.
std::span<const Curve> ToflWetF00Band6000Rows();

} // namespace zarn
