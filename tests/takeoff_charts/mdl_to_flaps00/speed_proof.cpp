/*
 * Builds the VR and V1 proofs, filing each comparison chart under a name, and runs single charts
 * through the shared state. RunChart sets only temperature and weight, so a caller that needs a
 * fresh state resets it first.
 */
#include "tests/takeoff_charts/mdl_to_flaps00/speed_proof.h"

#include <gtest/gtest.h>

#include "core/performance_state.h"

namespace zarn::test {

ChartProof VrProof(std::span<const NamedCurve> vr_curves, std::span<const NamedCurve> v1_curves) {
  ChartProof proof{vr_curves, {}, {}};
  proof.charts["v1_f00"] = v1_curves;
  return proof;
}

ChartProof V1Proof(std::span<const NamedCurve> v1_curves, std::span<const NamedCurve> vr_curves,
                   std::span<const NamedCurve> wet_v1_curves) {
  ChartProof proof{v1_curves, {}, {}};
  proof.charts["vr_f00"] = vr_curves;
  proof.charts["v1_wet_f00"] = wet_v1_curves;
  return proof;
}

double RunChart(void (*chart)(double), double band, double t, double w) {
  PerformanceState &s = State();
  s.OATDegC = t;
  s.GrossWeightLb = w;
  chart(band);
  return s.ChartResult;
}

void ExpectBandsNotHeld(void (*chart)(double)) {
  for (double band : {500.0, 15000.0, -1000.0}) {
    SCOPED_TRACE(band);
    ResetState();
    State().ChartSlot.fill(-7);
    // The 99 and the -7 reveal writes: the result must become 0, the slots must stay.
    State().ChartResult = 99;
    EXPECT_EQ(RunChart(chart, band, 15, 30000), 0);
    for (double v : State().ChartSlot)
      EXPECT_EQ(v, -7);
  }
}

} // namespace zarn::test
