#pragma once
// Chart-specific checks shared by the proofs of the flaps-0 speed charts.

#include <span>

#include "tests/support/chart_catalogue.h"

namespace zarn::test {

/// The proof of a speed chart: its curves and the piece-shape properties.
ChartProof SpeedProof(std::span<const NamedCurve> curves);

/// The proof of the VR chart: the speed-chart checks, the VR chart's own
/// properties and VR against the V1 table's curves.
ChartProof VrProof(std::span<const NamedCurve> vr_curves, std::span<const NamedCurve> v1_curves);

/// Adds to the V1 proof the check of VR against V1 over the VR table's curves.
void AddVrRelation(ChartProof &v1, std::span<const NamedCurve> vr_curves);

/// Runs a chart at band, OATDegC = t and GrossWeightLb = w; returns ChartResult.
double RunChart(void (*chart)(double), double band, double t, double w);

/// A band that is not held (500, 15000, -1000 ft): ChartResult 0, the slots
/// unchanged.
void ExpectBandsNotHeld(void (*chart)(double));

} // namespace zarn::test
