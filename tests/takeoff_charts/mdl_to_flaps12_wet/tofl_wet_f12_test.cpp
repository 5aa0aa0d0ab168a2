// The wet flaps-12 takeoff-distance tables as shipped: every statement of
// their catalogues through the real evaluator, the entry's stated result
// (still air, level runway, anti-ice off) through the real entry.
#include <vector>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12_wet/mdl_to_flaps12_wet.h"
#include "takeoff_charts/mdl_to_flaps12_wet/tofl_wet_curves.h"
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
  CalcTOFLWetF12();
  return s.TOFLWetFt;
}

// The high chart's statements read band 6000, the low table's rows.
test::ChartProof Proof() {
  static std::vector<NamedCurve> curves;
  if (curves.empty()) {
    curves.assign(ToflWetF12LoCurves().begin(), ToflWetF12LoCurves().end());
    curves.insert(curves.end(), ToflWetF12HiCurves().begin(), ToflWetF12HiCurves().end());
  }
  test::ChartProof proof{curves, {}, {}};
  proof.entries["CalcTOFLWetF12"] = DistanceBeforeCorrections;
  return proof;
}

TEST(ToflWetF12LoChart, EveryCatalogueStatementHolds) { test::ProveCatalogue("tofl_wet_f12_lo", Proof()); }

TEST(ToflWetF12HiChart, EveryCatalogueStatementHolds) { test::ProveCatalogue("tofl_wet_f12_hi", Proof()); }

} // namespace
} // namespace zarn
