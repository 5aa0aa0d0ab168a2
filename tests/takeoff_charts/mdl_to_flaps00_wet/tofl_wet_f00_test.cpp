// The wet flaps-0 takeoff-distance tables as shipped: every statement of
// their catalogues through the real evaluator, and the charts through the
// module's entry.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00_wet/mdl_to_flaps00_wet.h"
#include "takeoff_charts/mdl_to_flaps00_wet/tofl_wet_charts.h"
#include "tests/support/chart_catalogue.h"
#include "tests/takeoff_charts/mdl_to_flaps00/dry_tofl_proof.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

test::ChartProof WetProof() { return test::ProofBesideDryF00Tofl(ToflWetF00LoCurves(), ToflWetF00HiCurves()); }

TEST(ToflWetF00LoChart, EveryCatalogueStatementHolds) { test::ProveCatalogue("tofl_wet_f00_lo", WetProof()); }

TEST(ToflWetF00HiChart, EveryCatalogueStatementHolds) { test::ProveCatalogue("tofl_wet_f00_hi", WetProof()); }

class ToflWetF00 : public ::testing::Test {
protected:
  void SetUp() override {
    ResetState();
    s.OATDegC = 15;
  }
  PerformanceState &s = State();
};

// Still air, level runway, anti-ice off: the entry's distance is the chart's,
// and on a band and a row it is the stated 15 degC value.
TEST_F(ToflWetF00, EntryGivesTheStatedValuesAt15Degrees) {
  const struct {
    double alt, weight, want;
  } cases[] = {
      {0, 35650, 8028},     {0, 21000, 4807},     {3000, 30000, 6252},  {5000, 26000, 5808},
      {6000, 35650, 11712}, {6000, 21000, 5519},  {6000, 30500, 8135.5}, {9000, 28000, 8427},
      {14000, 34000, 16166}, {14000, 33000, 17674}, {13500, 35650, (17826 + 22414) / 2.0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.alt << " ft, " << c.weight << " lb");
    s.PressAltFt = c.alt;
    s.GrossWeightLb = c.weight;
    CalcTOFLWetF00();
    EXPECT_NEAR(s.TOFLWetFt, c.want, 0.006);
    EXPECT_EQ(s.ChartResult, s.TOFLWetFt);
  }
}

TEST(ToflWetF00Charts, BothHoldOneBand6000) { test::ExpectOneBand6000(ChartTOFLWetF00Lo, ChartTOFLWetF00Hi); }

} // namespace
} // namespace zarn
