// The flaps-0 slush-group takeoff-distance tables as shipped: every statement
// of their catalogues through the real evaluator, and the charts through the
// module's entry.
#include <cmath>

#include <gtest/gtest.h>

#include "contaminated_takeoff/mdl_f00_cntam2/mdl_f00_cntam2.h"
#include "contaminated_takeoff/mdl_f00_cntam2/tofl_curves.h"
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "tests/support/chart_catalogue.h"
#include "tests/takeoff_charts/mdl_to_flaps00/dry_tofl_proof.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

test::ChartProof SlushProof() {
  return test::ProofBesideDryF00Tofl(ToflCntam2F00LoCurves(), ToflCntam2F00HiCurves());
}

TEST(ToflCntam2F00LoChart, EveryCatalogueStatementHolds) {
  test::ProveCatalogue("tofl_cntam2_f00_lo", SlushProof());
}

TEST(ToflCntam2F00HiChart, EveryCatalogueStatementHolds) {
  test::ProveCatalogue("tofl_cntam2_f00_hi", SlushProof());
}

TEST(ToflCntam2F00Charts, BothHoldOneBand6000) {
  test::ExpectOneBand6000(ChartTOFLCntam2F00Lo, ChartTOFLCntam2F00Hi);
}

// Slush, 15 degC, level runway, no wind: no correction changes the distance,
// which is the chart's; on a band and a row it is the stated value.
TEST(ToflCntam2F00Entry, GivesTheStatedDistances) {
  const struct {
    double alt, weight, want;
  } cases[] = {
      {0, 35650, 10180},     {0, 21000, 6370},
      {0, 20000, 6218},      {2500, 28000, 7526},
      {6000, 30000, 11178},  {9000, 29000, 13357},
      {10000, 30000, 15472}, {7000, 36000, 17023.75},
      {7000, 35450, 17307},  {6500, 30000, (11178 + 12169) / 2.0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.alt << " ft, " << c.weight << " lb");
    ResetState();
    PerformanceState &s = State();
    s.RunwayCondition = 2;
    s.FlapIndex = 0;
    s.PressAltFt = c.alt;
    s.OATDegC = 15;
    s.GrossWeightLb = c.weight;
    CalcTOFLCntam2F00();
    EXPECT_NEAR(s.TOFLContamFt, c.want, 0.01);
  }
}

// Every band, every slot, from -60 to 60 degC: a plausible distance, never
// shorter than the dry one.
TEST(ToflCntam2F00Sweep, EverySlotIsAPlausibleDistance) {
  test::ExpectPlausibleAboveDryF00Tofl(ChartTOFLCntam2F00Lo, ChartTOFLCntam2F00Hi);
}

} // namespace
} // namespace zarn
