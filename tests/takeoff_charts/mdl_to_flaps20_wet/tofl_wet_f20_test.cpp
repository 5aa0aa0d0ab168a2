// The wet flaps-20 takeoff-distance tables as shipped: every statement of
// their catalogues through the real evaluator, the entry's stated results
// (still air, level runway, anti-ice off) through the real entry.
#include <gtest/gtest.h>

#include <vector>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20_wet/flaps20_wet_internal.h"
#include "takeoff_charts/mdl_to_flaps20_wet/mdl_to_flaps20_wet.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

// The distance entry on a fresh state at the statement's altitude,
// temperature and weight: with no wind, slope or anti-ice the corrections
// leave the interpolated distance.
double DistanceBeforeCorrections(const nlohmann::json &in, const std::string &) {
  ResetState();
  PerformanceState &s = State();
  s.PressAltFt = test::Num(in["PressAltFt"]);
  s.OATDegC = test::Num(in["OATDegC"]);
  s.GrossWeightLb = test::Num(in["GrossWeightLb"]);
  CalcTOFLWetF20();
  return s.TOFLWetFt;
}

// Both tables' curves: the upper chart's statements read band 6000 from the
// lower table, which holds it for both.
test::ChartProof Proof() {
  static std::vector<NamedCurve> curves;
  if (curves.empty()) {
    curves.assign(ToflWetF20LoCurves().begin(), ToflWetF20LoCurves().end());
    curves.insert(curves.end(), ToflWetF20HiCurves().begin(), ToflWetF20HiCurves().end());
  }
  test::ChartProof proof{curves, {}, {}};
  proof.entries["CalcTOFLWetF20"] = DistanceBeforeCorrections;
  return proof;
}

TEST(ToflWetF20LoChart, EveryCatalogueStatementHolds) { test::ProveCatalogue("tofl_wet_f20_lo", Proof()); }

TEST(ToflWetF20HiChart, EveryCatalogueStatementHolds) { test::ProveCatalogue("tofl_wet_f20_hi", Proof()); }

} // namespace
} // namespace zarn
