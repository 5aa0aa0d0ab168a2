// The flaps-20 dry takeoff-distance tables as shipped: every statement of
// their catalogues through the real evaluator, and the charts through the
// module's entry.
#include <gtest/gtest.h>

#include <vector>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"
#include "takeoff_charts/mdl_to_flaps20/tofl_charts.h"
#include "tests/support/chart_catalogue.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

test::ChartProof Proof() {
  static std::vector<NamedCurve> curves;
  if (curves.empty()) {
    curves.assign(ToflF20LoCurves().begin(), ToflF20LoCurves().end());
    curves.insert(curves.end(), ToflF20HiCurves().begin(), ToflF20HiCurves().end());
  }
  return test::ChartProof{curves, {}, {}};
}

TEST(ToflF20LoChart, EveryCatalogueStatementHolds) { test::ProveCatalogue("tofl_f20_lo", Proof()); }

TEST(ToflF20HiChart, EveryCatalogueStatementHolds) { test::ProveCatalogue("tofl_f20_hi", Proof()); }

class ToflF20 : public ::testing::Test {
protected:
  void SetUp() override {
    ResetState();
    s.OATDegC = 15;
  }
  PerformanceState &s = State();
};

// Still air, level runway, anti-ice off: the entry's distance is the chart's,
// so at 15 degC it gives the stated slot values and the stated interpolations,
// the off-chart mark of the heavy rows at 13000 and 14000 ft included.
TEST_F(ToflF20, EntryGivesTheStatedValuesAt15Degrees) {
  const struct {
    double alt, weight, want;
  } cases[] = {
      {0, 30500, 4614},        {0, 35800, 6222.667},    {0, 21000, 3688},      {3000, 35650, 7060},
      {6000, 35650, 8852},     {6000, 35550, 8852.5},   {6000, 35800, 8851.25}, {6000, 34500, 8287.5},
      {10000, 35000, 10628},   {10000, 35650, 9925},    {13000, 34000, 10406},  {13000, 34500, 505202.5},
      {13000, 35000, 999999},  {14000, 33000, 10405},   {14000, 33500, 505202}, {14000, 32000, 11269},
      {12500, 35000, 505217.5},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.alt << " ft, " << c.weight << " lb");
    s.PressAltFt = c.alt;
    s.GrossWeightLb = c.weight;
    CalcTOFLF20();
    EXPECT_NEAR(s.TOFLDryFt, c.want, 0.0006);
  }
}

// At 14000 ft the band above is not held: its call leaves 0, the factor is 0
// and the band-14000 value stands, the slots still holding band 14000.
TEST_F(ToflF20, At14000FeetTheTopBandStands) {
  s.PressAltFt = 14000;
  s.GrossWeightLb = 33000;
  CalcTOFLF20();
  EXPECT_NEAR(s.TOFLDryFt, 10405, 0.0006);
  EXPECT_NEAR(s.ChartSlot[4], 10405, 0.0006);
}

// At -36 degC the 27000-lb row is shorter at 6000 ft than at 5000 ft, as the
// chart states: a pilot gets 4093 ft at 5000 ft, 4073.6 ft at 6000 ft and
// the straight mean between them, the lower band's figure not carried up.
TEST_F(ToflF20, ColdAltitudeInversionFollowsTheStatedValues) {
  s.OATDegC = -36;
  s.GrossWeightLb = 27000;
  const struct {
    double alt, want;
  } cases[] = {{5000, 4093}, {5500, 4083.3}, {6000, 4073.6}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.alt);
    s.PressAltFt = c.alt;
    CalcTOFLF20();
    EXPECT_NEAR(s.TOFLDryFt, c.want, 0.0006);
  }
}

TEST(ToflF20Charts, BothHoldOneBand6000) { test::ExpectOneBand6000(ChartTOFLF20Lo, ChartTOFLF20Hi); }

// The entry changes charts at 6000 ft without a step.
TEST_F(ToflF20, JoinsAt6000Feet) {
  for (double oat : {-40.0, 0.0, 15.0, 30.0}) {
    SCOPED_TRACE(oat);
    s.OATDegC = oat;
    s.GrossWeightLb = 30500;
    s.PressAltFt = 5999.999;
    CalcTOFLF20();
    const double below = s.TOFLDryFt;
    s.PressAltFt = 6000;
    CalcTOFLF20();
    EXPECT_NEAR(s.TOFLDryFt, below, 0.02);
  }
}

} // namespace
} // namespace zarn
