// Climb-limited landing weight: row values, results of the whole procedure,
// the shape of both curve sets.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue.h"
#include "core/performance_state.h"
#include "landing/climb_limited_weight.h"
#include "landing/landing_chart_tables.h"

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

TEST(ClimbLimitedWeight, RowValuesWithinATenthOfAPound) {
  for (const char *set : {"off", "on"}) {
    const auto &tell = Catalogue()[std::string("clw_") + set + "_tell"];
    const auto rows = ClimbWeightRows(std::string(set) == "on");
    for (const auto &[row_ft, values] : tell["rows"].items()) {
      const size_t k = static_cast<size_t>(std::stoi(row_ft) / 1000);
      for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(std::string(set) + " row " + row_ft + " at " +
                     tell["T"][i].get<std::string>());
        EXPECT_NEAR(EvaluateCurve(rows[k], Num(tell["T"][i])), Num(values[i]), 0.1);
      }
    }
  }
}

TEST(ClimbLimitedWeight, ResultsOfTheWholeProcedure) {
  for (const auto &r : Catalogue()["clw_results"]) {
    SCOPED_TRACE(r.dump());
    EXPECT_NEAR(Climb(Num(r[0]), Num(r[1]), std::stoi(r[2].get<std::string>()),
                      std::stoi(r[3].get<std::string>())),
                Num(r[4]), 0.05);
  }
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
    // The contaminated-runway procedure decides (no data yet: 0).
    EXPECT_EQ(Climb(0, 15, 1, 1, condition), 0);
  }
}

TEST(ClimbLimitedWeight, ShapeOfBothSets) {
  for (const char *set : {"off", "on"}) {
    SCOPED_TRACE(set);
    const auto rows = ClimbWeightRows(std::string(set) == "on");
    const auto &shape = Catalogue()[std::string("clw_") + set + "_shape"];
    ASSERT_EQ(rows.size(), 15u);
    int count[3] = {0, 0, 0};
    for (size_t k = 0; k < 15; ++k) {
      SCOPED_TRACE(k * 1000);
      const auto &bps = shape[k][1];
      const auto &deg = shape[k][2];
      ASSERT_EQ(rows[k].bp.size(), bps.size());
      for (size_t i = 0; i < bps.size(); ++i)
        EXPECT_EQ(rows[k].bp[i], Num(bps[i]));
      ASSERT_EQ(rows[k].pieces.size(), deg.size());
      for (size_t j = 0; j < deg.size(); ++j) {
        const Piece &p = rows[k].pieces[j];
        const int d = p.c2 != 0 ? 2 : p.c1 != 0 ? 1 : 0;
        EXPECT_EQ(d, std::stoi(deg[j].get<std::string>())) << "piece " << j;
        ++count[d];
        if (j + 1 < deg.size()) {
          const double x = rows[k].bp[j];
          EXPECT_LE(std::fabs(EvaluateCurve(rows[k], x) -
                              EvaluateCurve(rows[k], std::nextafter(x, -1e9))),
                    2.0);
        }
      }
    }
    const bool on = std::string(set) == "on";
    EXPECT_EQ(count[0], on ? 3 : 0);
    EXPECT_EQ(count[1], on ? 29 : 39);
    EXPECT_EQ(count[2], on ? 55 : 78);
  }
}

} // namespace
} // namespace zarn
