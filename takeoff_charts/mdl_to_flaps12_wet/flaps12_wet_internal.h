#pragma once
// Internal to the flaps-12 wet-runway charts: the correction rates at a value,
// for the checks of their tables, and the band-6000 rows both takeoff-distance
// charts hold.

#include <span>

#include "core/chart.h"
#include "takeoff_charts/wet_corrections.h"

namespace zarn {

/// V1 slope-correction rate, kt per percent of slope, at a V1 (kt).
double V1SlopeRateWetF12At(WetV1SlopeRate rate, double v1_kt);

/// Field-length correction function at a distance (ft).
double ToflCorrectionWetF12At(WetDistanceFn fn, double distance_ft);

/// Band 6000, slots 0..16: the low chart's top band and the high chart's bottom band.
std::span<const Curve> ToflWetF12Band6000Rows();

/// The order band 6000's pieces are summed in, the low table's, in both charts
/// (so that the two give the same value at every temperature).
SumOrder ToflWetF12Band6000Order();

} // namespace zarn
