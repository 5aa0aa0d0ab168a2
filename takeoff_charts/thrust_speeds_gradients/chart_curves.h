#pragma once
// Internal to the thrust, speed and gradient charts: the named curves of
// each table for the chart proofs. Slots are filled by the chart core.

#include <span>

#include "core/chart.h"
#include "core/curve_index.h"
#include "core/performance_state.h"

namespace zarn {

/// Every curve of each table, by catalogue name.
std::span<const NamedCurve> TakeoffN1Curves();
std::span<const NamedCurve> FinalSegmentN1Curves();
std::span<const NamedCurve> MinControlSpeedCurves();
std::span<const NamedCurve> SecondSegmentGradientCurves(int flaps); ///< 0, 12 or 20
std::span<const NamedCurve> FinalSegmentGradientCurves();
std::span<const NamedCurve> RetractSpeedCurves();

/// The first of the two slots that InterpAltitude2000Ft reads at `altitude`.
int Altitude2000FtPairSlot(double altitude);

} // namespace zarn
