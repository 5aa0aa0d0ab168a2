// The wet flaps-20 low takeoff-distance table as shipped: every statement of
// its catalogue through the real evaluator, the entry's stated results below
// 6000 ft (still air, level runway, anti-ice off) through the real entry.
#include <gtest/gtest.h>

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

TEST(ToflWetF20LoChart, EveryCatalogueStatementHolds) {
  test::ChartProof proof{ToflWetF20LoCurves(), {}, {}};
  proof.entries["CalcTOFLWetF20"] = DistanceBeforeCorrections;
  test::ProveCatalogue("tofl_wet_f20_lo", proof);
}

} // namespace
} // namespace zarn
