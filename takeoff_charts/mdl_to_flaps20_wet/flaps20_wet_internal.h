#pragma once
// Internal to the flaps-20 wet-runway charts: the correction rates at a value,
// for the checks of their tables, and the band-6000 rows both takeoff-distance
// charts hold.

#include <span>

#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/wet_corrections.h"

namespace zarn {

/// V1 slope-correction rate, kt per percent of slope, at a V1 (kt).
double V1SlopeRateWetF20At(WetV1SlopeRate rate, double v1_kt);

/// Field-length correction function at a distance (ft).
double ToflCorrectionWetF20At(WetDistanceFn fn, double distance_ft);

/// Band 6000, slots 0..16: the low chart's top band and the high chart's bottom band.
std::span<const Curve> ToflWetF20Band6000Rows();

/// Every curve of the low takeoff-distance table by catalogue name ("b03000.s12"),
/// band 6000 included.
std::span<const NamedCurve> ToflWetF20LoCurves();

/// Every curve of the high takeoff-distance table by catalogue name (bands 7000 .. 14000).
std::span<const NamedCurve> ToflWetF20HiCurves();

} // namespace zarn
