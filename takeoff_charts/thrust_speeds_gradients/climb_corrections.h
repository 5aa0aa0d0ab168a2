#pragma once
// Steps shared by the second- and final-segment gradients.

#include <span>

#include "core/chart.h"

namespace zarn {

/// Weight interpolation over `rows` (slots 0..16, heaviest first): tests from
/// the heaviest down, each strict (W greater than the row); the last pair
/// extends below, the first above. Reads GrossWeightLb, writes ChartResult.
void InterpWeightRows(const double (&rows)[17]);

/// G + rate(G) × HeadwindKt: the headwind rate (curve 0) for a headwind, the
/// tailwind rate (curve 1) for a tailwind, both at the uncorrected G.
double WindCorrected(double G, std::span<const Curve> rates, SumOrder order);

} // namespace zarn
