#pragma once
// Internal to the flaps-20 dry takeoff-distance charts: the band-6000 rows that
// both charts hold (one table, read by both), and the named curves of each
// table for the chart proofs.

#include <span>

#include "core/chart.h"
#include "core/curve_index.h"

namespace zarn {

/// Band 6000, slots 0..16: the low chart's top band and the high chart's bottom band.
std::span<const Curve> ToflF20Band6000Rows();

/// Every curve of each table by catalogue name ("b03000.s12"); the high
/// chart's list holds bands 7000..14000, band 6000 is in the low chart's.
std::span<const NamedCurve> ToflF20LoCurves();
std::span<const NamedCurve> ToflF20HiCurves();

} // namespace zarn
