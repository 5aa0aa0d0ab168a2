#pragma once
// Chart-specific checks shared by the proofs of the flaps-0 speed charts.

#include <span>

#include "tests/support/chart_catalogue.h"

namespace zarn::test {

/// The proof of a speed chart: its curves and the piece-shape properties.
ChartProof SpeedProof(std::span<const NamedCurve> curves);

/// Runs a chart at band, OATDegC = t and GrossWeightLb = w; returns ChartResult.
double RunChart(void (*chart)(double), double band, double t, double w);

} // namespace zarn::test
