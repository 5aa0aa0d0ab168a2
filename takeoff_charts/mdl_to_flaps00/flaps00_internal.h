#pragma once
// Internal to the flaps-0 dry-runway charts: the correction rates, the wind
// and slope corrections they share with the other modules, and the named row
// curves for the chart proofs.

#include <span>

#include "core/chart.h"
#include "core/curve_index.h"
#include "core/performance_state.h"
#include "takeoff_charts/runway_corrections.h"

namespace zarn {

/// V1 slope-correction rates, kt of V1 per percent of slope, at a V1 (kt).
enum class V1SlopeRate { Vd1, Vd2, Vu1, Vu2 };
double V1SlopeRateAt(V1SlopeRate rate, double v1_kt);

/// Field-length correction functions of a distance (ft): the wind rates (ft
/// per kt), the slope rates (ft per percent) and the anti-ice distance (ft).
enum class TOFLCorrection { Rh, Rt, Ru1, Ru2, Rd1, Rd2, Dai };
double TOFLCorrectionAt(TOFLCorrection fn, double distance_ft);

/// Brake-energy limit correction rates at a weight (lb): lb per percent of
/// slope (Bd1, Bd2, Bu1, Bu2) and lb per kt of wind (Bh, Bt).
enum class BrakeEnergyRate { Bd1, Bd2, Bu1, Bu2, Bh, Bt };
double BrakeEnergyRateAt(BrakeEnergyRate rate, double weight_lb);

/// Fills ChartSlot(1..15) from the 15 altitude rows at OATDegC, with the
/// arithmetic check after each store.
void FillAltitudeRows(std::span<const Curve> rows, SumOrder order);

/// Caps ChartResult at MaxTakeoffWeightLb (strictly greater only) and stores
/// it in TOWLimitLb(element).
void CapAndStoreLimit(int element);

/// Every row curve of the brake-energy and climb limit tables, by name.
std::span<const NamedCurve> BrakeEnergyRowCurves();
std::span<const NamedCurve> ClimbWeightCurves();

} // namespace zarn
