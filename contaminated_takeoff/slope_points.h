#pragma once
// Internal to the contaminated distance corrections: the slope step maps a
// distance through points stored in ChartSlot(1..n), the distance that a
// zero-slope distance of 3500, 4500 … ft becomes on the runway's slope.

namespace zarn {

/// ChartResult mapped through the n slope points of ChartSlot(1..n): the
/// segment of the first grid distance above it (strictly), the first and last
/// segments extended without limit; a grid distance maps onto its own point.
void InterpSlopePoints(int n);

} // namespace zarn
