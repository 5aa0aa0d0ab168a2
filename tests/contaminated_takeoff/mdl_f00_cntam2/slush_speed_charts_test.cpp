// The flaps-0 contaminated speed charts as shipped: every statement of their
// catalogues through the real evaluator (the high chart's statements read the
// low chart's curves too), and stated values through the module's entries.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "contaminated_takeoff/mdl_f00_cntam2/mdl_f00_cntam2.h"
#include "contaminated_takeoff/mdl_f00_cntam2/speed_curves.h"
#include "core/performance_state.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

// The curves of a low and a high chart together: the high chart's statements
// about both charts read the low chart's bands.
std::vector<NamedCurve> Pair(std::span<const NamedCurve> low, std::span<const NamedCurve> high) {
  std::vector<NamedCurve> curves(low.begin(), low.end());
  curves.insert(curves.end(), high.begin(), high.end());
  return curves;
}

test::ChartProof V2Proof() {
  static const std::vector<NamedCurve> curves = Pair(V2Cntam2F00LoCurves(), V2Cntam2F00HiCurves());
  return {curves, {}, {}};
}

TEST(SlushGroupV2Charts, EveryStatementOfTheLowChartHolds) { test::ProveCatalogue("v2_cntam2_f00_lo", V2Proof()); }

TEST(SlushGroupV2Charts, EveryStatementOfTheHighChartHolds) { test::ProveCatalogue("v2_cntam2_f00_hi", V2Proof()); }

TEST(SlushGroupV2Charts, BothChartsGiveBand6000Alike) {
  for (double t = -60; t <= 60; t += 0.5)
    for (double w : {35650.0, 30500.0, 21000.0}) {
      SCOPED_TRACE(testing::Message() << t << " degC, " << w << " lb");
      ResetState();
      State().OATDegC = t;
      State().GrossWeightLb = w;
      ChartV2Cntam2F00Lo(6000);
      const double low = State().ChartResult;
      ChartV2Cntam2F00Hi(6000);
      EXPECT_EQ(State().ChartResult, low);
    }
}

// Each chart holds exactly its bands, 1000 ft apart: any other argument gives 0
// and writes no slot.
TEST(SlushGroupV2Charts, HoldTheirBands) {
  const struct {
    const char *name;
    void (*chart)(double);
    double first_ft, last_ft;
  } cases[] = {{"low", ChartV2Cntam2F00Lo, 0, 6000}, {"high", ChartV2Cntam2F00Hi, 6000, 10000}};
  for (const auto &c : cases)
    for (double band = -1000; band <= 11000; band += 500) {
      SCOPED_TRACE(testing::Message() << c.name << ", band " << band);
      ResetState();
      PerformanceState &s = State();
      s.OATDegC = 15;
      s.GrossWeightLb = 30000;
      s.ChartSlot.fill(-7);
      c.chart(band);
      const bool held = band >= c.first_ft && band <= c.last_ft && std::fmod(band, 1000) == 0;
      for (double v : s.ChartSlot)
        EXPECT_TRUE(held ? v >= 128 && v <= 175 : v == -7) << v;
      EXPECT_EQ(s.ChartResult == 0, !held);
    }
}

TEST(CalcV2Cntam2F00, GivesTheStatedValues) {
  struct {
    const char *name;
    double alt, oat, w, want;
  } cases[] = {
      {"worked example: 9000 ft, 15 degC, 29500 lb", 9000, 15, 29500, 152.5},
      {"5000 ft, 35000 lb at 45 degC: the sloped end piece", 5000, 45, 35000, 174},
      {"0 ft, 35000 lb at 45 degC above 35450 lb", 0, 45, 35000, 171},
      {"9000 ft, 31000 lb at 15 degC", 9000, 15, 31000, 158},
      {"1000 ft, 25000 lb on the breakpoint at 15 degC: the piece above", 1000, 15, 25000, 141},
      {"6500 ft: halfway between 6000 and 7000 ft, 21000 lb", 6500, 15, 21000, 129},
      {"10000 ft, 35450 lb", 10000, 15, 35450, 168},
      {"10500 ft: halfway toward the 0 of a band not held", 10500, 15, 35450, 84},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    PerformanceState &s = State();
    s.PressAltFt = c.alt;
    s.OATDegC = c.oat;
    s.GrossWeightLb = c.w;
    CalcV2Cntam2F00();
    EXPECT_NEAR(s.ContamV2Kt, c.want, 1e-9);
  }
}

} // namespace
} // namespace zarn
