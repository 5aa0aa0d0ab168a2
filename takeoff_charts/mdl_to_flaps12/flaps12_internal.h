#pragma once
// Internal to the flaps-12 dry-runway charts: the correction rates at a
// value, for the checks of their tables, and the band-6000 rows both
// takeoff-distance charts hold.

#include <span>

#include "core/chart.h"

namespace zarn {

/// V1 slope-correction rates, kt of V1 per percent of slope, at a V1 (kt).
enum class V1SlopeRateF12 { DownFirst, DownBeyond, UpFirst, UpBeyond };
double V1SlopeRateF12At(V1SlopeRateF12 rate, double v1_kt);

/// Field-length correction functions of a distance (ft): the wind rates (ft
/// per kt), the slope rates (ft per percent) and the anti-ice distance (ft).
enum class ToflCorrectionF12 { Headwind, Tailwind, UpFirst, UpBeyond, DownFirst, DownBeyond, AntiIce };
double ToflCorrectionF12At(ToflCorrectionF12 fn, double distance_ft);

/// Brake-energy limit rates at a weight (lb): lb per percent of slope and lb
/// per kt of wind.
enum class BrakeEnergyRateF12 { Downhill, FurtherDownhill, Uphill, FurtherUphill, Headwind, Tailwind };
double BrakeEnergyRateF12At(BrakeEnergyRateF12 rate, double weight_lb);

/// Band 6000, slots 0..16: the low chart's top band and the high chart's bottom band.
std::span<const Curve> ToflF12Band6000Rows();

} // namespace zarn
