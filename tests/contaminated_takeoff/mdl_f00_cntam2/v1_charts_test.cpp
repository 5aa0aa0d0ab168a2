// The flaps-0 slush-group V1 tables as shipped: every statement of their
// catalogues through the real evaluator, and the charts through the module's
// entry.
#include <vector>

#include <gtest/gtest.h>

#include "contaminated_takeoff/mdl_f00_cntam2/mdl_f00_cntam2.h"
#include "contaminated_takeoff/mdl_f00_cntam2/v1_curves.h"
#include "core/performance_state.h"
#include "tests/support/chart_catalogue.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

// Both tables' curves: the high chart states what the sheet says of both.
test::ChartProof PairProof() {
  static std::vector<NamedCurve> curves;
  if (curves.empty()) {
    curves.assign(V1Cntam2F00LoCurves().begin(), V1Cntam2F00LoCurves().end());
    curves.insert(curves.end(), V1Cntam2F00HiCurves().begin(), V1Cntam2F00HiCurves().end());
  }
  return {curves, {}, {}};
}

TEST(V1Cntam2F00LoChart, EveryCatalogueStatementHolds) {
  test::ProveCatalogue("v1_cntam2_f00_lo", PairProof());
}

TEST(V1Cntam2F00HiChart, EveryCatalogueStatementHolds) {
  test::ProveCatalogue("v1_cntam2_f00_hi", PairProof());
}

TEST(V1Cntam2F00Charts, BothHoldOneBand6000) {
  test::ExpectOneBand6000(ChartV1Cntam2F00Lo, ChartV1Cntam2F00Hi);
}

// V1 as the entry leaves it, unrounded: on a band, a row, a breakpoint or an
// end piece the stated value; between and beyond the rows InterpWeight's.
TEST(V1Cntam2F00Entry, GivesTheStatedSpeeds) {
  const struct {
    double alt, oat, weight, want;
  } cases[] = {
      {6000, 15, 35650, 152},     {6000, 15, 30000, 127},    {6000, 15, 21000, 102},
      {6000, 34.999, 21000, 95},  {6000, 35, 21000, 95.00345}, {1000, 45, 30000, 133.99985},
      {0, 15, 33500, 128},        {0, 15, 21500, 114.5},     {0, 15, 20000, 113},
      {0, 15, 36000, 137},        {0, -60, 31000, 114},      {0, -60, 29000, 115},
      {0, -60, 30000, 116.5},     {0, 55, 35650, 162},       {2000, 50, 21000, 95},
      {7000, 50, 21000, 99},      {7000, 50, 30000, 151},    {10000, 15, 35650, 157},
      {10000, 15, 35450, 162},    {9000, 15, 22000, 96},     {6500, 15, 30000, (127 + 130) / 2.0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.alt << " ft, " << c.oat << " degC, " << c.weight << " lb");
    ResetState();
    PerformanceState &s = State();
    s.RunwayCondition = 2;
    s.FlapIndex = 0;
    s.PressAltFt = c.alt;
    s.OATDegC = c.oat;
    s.GrossWeightLb = c.weight;
    CalcV1Cntam2F00();
    EXPECT_NEAR(s.ContamV1Kt, c.want, 1e-9);
  }
}

} // namespace
} // namespace zarn
