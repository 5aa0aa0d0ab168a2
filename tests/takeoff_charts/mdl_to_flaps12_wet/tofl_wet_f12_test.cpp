// The wet flaps-12 takeoff-distance tables as shipped: every statement of
// their catalogues through the real evaluator, the entry's stated result
// (still air, level runway, anti-ice off) through the real entry.
#include <vector>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12_wet/mdl_to_flaps12_wet.h"
#include "takeoff_charts/mdl_to_flaps12_wet/tofl_wet_curves.h"
#include "tests/takeoff_charts/wet_vr_proof.h"

namespace zarn {
namespace {

test::ChartProof Proof() {
  static std::vector<NamedCurve> curves;
  return test::DistancePairProof(curves, ToflWetF12LoCurves(), ToflWetF12HiCurves(), "CalcTOFLWetF12",
                                 CalcTOFLWetF12, &PerformanceState::TOFLWetFt);
}

TEST(ToflWetF12LoChart, EveryCatalogueStatementHolds) { test::ProveCatalogue("tofl_wet_f12_lo", Proof()); }

TEST(ToflWetF12HiChart, EveryCatalogueStatementHolds) { test::ProveCatalogue("tofl_wet_f12_hi", Proof()); }

} // namespace
} // namespace zarn
