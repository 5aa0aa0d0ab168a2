#pragma once
// The proofs of the flaps-0 speed charts: their curves and the chart each
// compares with (VR against V1, V1 against the wet V1), and the runs of a chart
// they share.

#include <span>

#include "tests/support/chart_catalogue.h"

namespace zarn::test {

/// The proof of the VR chart, with the V1 table's curves to compare with.
ChartProof VrProof(std::span<const NamedCurve> vr_curves, std::span<const NamedCurve> v1_curves);

/// The proof of the V1 chart, with the VR and the wet V1 tables' curves to
/// compare with.
ChartProof V1Proof(std::span<const NamedCurve> v1_curves, std::span<const NamedCurve> vr_curves,
                   std::span<const NamedCurve> wet_v1_curves);

/// Runs a chart at band, OATDegC = t and GrossWeightLb = w; returns ChartResult.
double RunChart(void (*chart)(double), double band, double t, double w);

/// A band that is not held (500, 15000, -1000 ft): ChartResult 0, the slots
/// unchanged.
void ExpectBandsNotHeld(void (*chart)(double));

} // namespace zarn::test
