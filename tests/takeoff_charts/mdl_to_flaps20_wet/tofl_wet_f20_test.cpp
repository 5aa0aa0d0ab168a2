// The wet flaps-20 takeoff-distance tables as shipped: every statement of
// their catalogues through the real evaluator (those against the dry flaps-20
// field-length tables on the dry tables as shipped), the entry's stated
// results (still air, level runway, anti-ice off) through the real entry.
#include <gtest/gtest.h>

#include <vector>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20/tofl_charts.h"
#include "takeoff_charts/mdl_to_flaps20_wet/flaps20_wet_internal.h"
#include "takeoff_charts/mdl_to_flaps20_wet/mdl_to_flaps20_wet.h"
#include "tests/takeoff_charts/wet_vr_proof.h"

namespace zarn {
namespace {

test::ChartProof Proof() {
  static std::vector<NamedCurve> curves;
  test::ChartProof proof = test::DistancePairProof(curves, ToflWetF20LoCurves(), ToflWetF20HiCurves(),
                                                   "CalcTOFLWetF20", CalcTOFLWetF20, &PerformanceState::TOFLWetFt);
  proof.charts["tofl_f20_lo"] = ToflF20LoCurves();
  proof.charts["tofl_f20_hi"] = ToflF20HiCurves();
  return proof;
}

TEST(ToflWetF20LoChart, EveryCatalogueStatementHolds) { test::ProveCatalogue("tofl_wet_f20_lo", Proof()); }

TEST(ToflWetF20HiChart, EveryCatalogueStatementHolds) { test::ProveCatalogue("tofl_wet_f20_hi", Proof()); }

} // namespace
} // namespace zarn
