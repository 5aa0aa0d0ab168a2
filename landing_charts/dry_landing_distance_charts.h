#pragma once
// Dry landing distance charts and their weight interpolation.

namespace zarn {

/// Weight rows 35450, 35000, 34000 … 24000, 22000, 20000 lb in slots 1..15,
/// at GrossWeightLb → ChartResult; beyond 35450 lb a further (W − 35450)/200 ft off.
void InterpWeightLandDist();

/// Dry landing distance charts: ChartResult = 0; for a band they hold
/// (low 0..7000 ft, high 7000..14000 ft) slots 1..15 at OATDegC, then
/// InterpWeightLandDist.
void ChartLandDistLo(double band);
void ChartLandDistHi(double band);

} // namespace zarn
