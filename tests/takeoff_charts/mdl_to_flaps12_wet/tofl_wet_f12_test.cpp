// The wet flaps-12 takeoff-distance tables as shipped: every statement of
// their catalogues through the real evaluator, the entry's stated result
// (still air, level runway, anti-ice off) through the real entry, and the
// statements against the dry flaps-12 tables on those tables as shipped.
#include <vector>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12/tofl_curves.h"
#include "takeoff_charts/mdl_to_flaps12_wet/mdl_to_flaps12_wet.h"
#include "takeoff_charts/mdl_to_flaps12_wet/tofl_wet_curves.h"
#include "tests/takeoff_charts/wet_vr_proof.h"

namespace zarn {
namespace {

test::ChartProof Proof() {
  static std::vector<NamedCurve> curves, dryLo, dryHi;
  if (dryLo.empty()) {
    dryLo.assign(ToflF12LoCurves().begin(), ToflF12LoCurves().end());
    dryHi.assign(ToflF12HiCurves().begin(), ToflF12HiCurves().end());
    dryHi.insert(dryHi.end(), dryLo.begin(), dryLo.end()); // band 6000 is the low table's
  }
  test::ChartProof p = test::DistancePairProof(curves, ToflWetF12LoCurves(), ToflWetF12HiCurves(), "CalcTOFLWetF12",
                                               CalcTOFLWetF12, &PerformanceState::TOFLWetFt);
  p.charts["tofl_f12_lo"] = dryLo;
  p.charts["tofl_f12_hi"] = dryHi;
  return p;
}

TEST(ToflWetF12LoChart, EveryCatalogueStatementHolds) { test::ProveCatalogue("tofl_wet_f12_lo", Proof()); }

TEST(ToflWetF12HiChart, EveryCatalogueStatementHolds) { test::ProveCatalogue("tofl_wet_f12_hi", Proof()); }

} // namespace
} // namespace zarn
