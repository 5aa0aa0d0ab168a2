// Climb-limited landing weight: every statement of the chart catalogue (shape
// and piece counts of both sets, given rows, row values, joins, results of the
// whole procedure), and the edge cases outside the chart.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "landing/climb_limited_weight.h"
#include "landing_charts/landing_chart_tables.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

double Climb(double press_alt, double oat, int eai, int sdi, int condition = 0) {
  ResetState();
  PerformanceState &s = State();
  s.PressAltFt = press_alt;
  s.OATDegC = oat;
  s.EAIOn = eai;
  s.SDIOn = sdi;
  s.RunwayCondition = condition;
  LandClimbWt();
  EXPECT_EQ(s.ChartResult, s.LDWLimitClimbLb);
  return s.LDWLimitClimbLb;
}

using nlohmann::json;
using test::Num;

TEST(ClimbLimitedWeight, EveryCatalogueStatementHolds) {
  test::ChartProof p{ClimbLimitedWeightCurves(), {}, {}};
  p.entries["LandClimbWt"] = [](const json &in, const std::string &) {
    return Climb(Num(in["PressAltFt"]), Num(in["OATDegC"]), static_cast<int>(Num(in["EAIOn"])),
                 static_cast<int>(Num(in["SDIOn"])));
  };
  test::ProveCatalogue("climb_limited_weight", p);
}

TEST(ClimbLimitedWeight, EdgeCases) {
  EXPECT_NEAR(Climb(0, 36.57, 0, 0), 35650, 1e-9) << "the 0-ft row is still above the cap";
  EXPECT_LT(Climb(0, 36.58, 0, 0), 35650);
  EXPECT_NEAR(Climb(0, 38.54, 0, 0), 35000.0, 0.05) << "the parabola on its breakpoint";
  EXPECT_NEAR(Climb(0, 38.54 - 1e-9, 0, 0), 35000.0, 0.05);
  EXPECT_EQ(Climb(5500, 30, 0, 1), Climb(5500, 30, 0, 0)) << "de-ice needs the anti-ice set";
  EXPECT_EQ(Climb(14000, 0, 0, 0), EvaluateCurve(ClimbWeightRows(false)[14], 0));
  for (int condition : {2, 3, 4}) {
    SCOPED_TRACE(condition);
    // The contaminated-runway table decides: with anti-ice 30000 lb at sea level.
    EXPECT_EQ(Climb(0, 15, 1, 1, condition), 30000);
  }
}

} // namespace
} // namespace zarn
