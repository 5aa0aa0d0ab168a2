// Landing and approach climb gradients: the rows against their telling
// values, the switch temperatures, the whole computations and the weight
// interpolation.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue.h"
#include "core/numbers.h"
#include "core/performance_state.h"
#include "landing/landing_chart_tables.h"
#include "landing/landing_gradients.h"

namespace zarn {
namespace {

// Lets one test body run both gradients: the catalogue key, the curve tables, the computation and,
// as a pointer to member, the State field where its result lands.
struct GradientCase {
  const char *key;
  GradientTables (*tables)();
  void (*calc)();
  double PerformanceState::*result;
};
// The order counts: later tests take index 0 as landing and index 1 as approach.
const GradientCase kGradients[] = {{"lcg", LandingClimbGradientTables, CalcLandClimbGrad,
                                    &PerformanceState::LandingClimbGradientPct},
                                   {"acg", ApproachClimbGradientTables, CalcApprClimbGrad,
                                    &PerformanceState::ApproachClimbGradientPct}};

double Row(const Curve &c, double x) { return EvaluateCurve(c, x, SumOrder::LowFirst); }

/// R from a row set: the eight rows at OAT, linear between the two rows
/// around the pressure altitude (2000 ft apart).
double RFromRows(std::span<const Curve> rows, double press_alt, double oat) {
  // k is the upper of the two rows and stays 7 from 12000 ft up, so altitudes above 14000 ft
  // extend the last pair. The strict comparison puts 4000 ft in the 4000/6000 pair with the full
  // weight on the lower row; 3000 ft gives k = 2 and the mean of the 2000 and 4000-ft rows.
  int k = 7;
  for (int j = 1; j <= 6; ++j)
    if (press_alt < 2000.0 * j) {
      k = j;
      break;
    }
  const double L = Row(rows[static_cast<size_t>(k - 1)], oat),
               U = Row(rows[static_cast<size_t>(k)], oat);
  return U - (U - L) * (2000.0 * k - press_alt) / 2000;
}

double Gradient(const GradientCase &g, double press_alt, double oat, double weight, double wind,
                int eai, int sdi) {
  // Resetting State and then setting the inputs makes calls independent, so two calls in one
  // comparison differ only by their arguments.
  ResetState();
  PerformanceState &s = State();
  s.PressAltFt = press_alt;
  s.OATDegC = oat;
  s.GrossWeightLb = weight;
  s.HeadwindKt = wind;
  s.EAIOn = eai;
  s.SDIOn = sdi;
  g.calc();
  EXPECT_EQ(s.ChartResult, s.*g.result);
  return s.*g.result;
}

TEST(ClimbGradients, RowTellingValues) {
  for (const GradientCase &g : kGradients) {
    const auto &c = Catalogue()[g.key];
    const GradientTables t = g.tables();
    for (const char *side : {"cold", "warm"}) {
      const auto &tell = c[std::string(side) + "_tell"];
      const auto rows = std::string(side) == "cold" ? t.cold : t.warm;
      for (size_t k = 0; k < 8; ++k)
        for (size_t i = 0; i < tell["T"].size(); ++i) {
          SCOPED_TRACE(std::string(g.key) + " " + side + " row " + std::to_string(2000 * k) +
                       " at " + tell["T"][i].get<std::string>());
          EXPECT_NEAR(Row(rows[k], Num(tell["T"][i])), Num(tell["rows"][k][i]), 0.0005);
        }
    }
    // The weight rows take R, the value the temperature rows give, and not a temperature: the
    // computation goes from OAT to R and from R to a gradient at each weight.
    const auto &wt = c["weight_tell"];
    for (size_t k = 0; k < 15; ++k)
      for (size_t i = 0; i < wt["R"].size(); ++i) {
        SCOPED_TRACE(std::string(g.key) + " weight row " + std::to_string(k + 1) + " at R " +
                     wt["R"][i].get<std::string>());
        EXPECT_NEAR(Row(t.weight[k], Num(wt["R"][i])), Num(wt["rows"][k][i]), 0.0005);
      }
  }
}

TEST(ClimbGradients, WholeComputations) {
  for (const GradientCase &g : kGradients) {
    const GradientTables t = g.tables();
    // A case holds altitude, OAT, weight, wind, the anti-ice and de-ice switches and the row set
    // to use, then the expected R, gradient and gradient after R1.
    for (const auto &r : Catalogue()[g.key]["cases"]) {
      SCOPED_TRACE(std::string(g.key) + " " + r.dump());
      const double pa = Num(r[0]), oat = Num(r[1]);
      const auto rows = r[6] == "cold" ? t.cold : t.warm;
      // R is checked by itself first, so a wrong row or altitude interpolation shows apart from
      // the weight, wind and icing steps.
      EXPECT_NEAR(RFromRows(rows, pa, oat), Num(r[7]), 0.00005);
      const double G =
          Gradient(g, pa, oat, Num(r[2]), Num(r[3]), std::stoi(r[4].get<std::string>()),
                   std::stoi(r[5].get<std::string>()));
      EXPECT_NEAR(G, Num(r[8]), 0.00005);
      EXPECT_EQ(R1(G), Num(r[9]));
    }
  }
}

TEST(ClimbGradients, SwitchTemperatureChoosesTheSet) {
  for (const GradientCase &g : kGradients) {
    const GradientTables t = g.tables();
    const auto &ts = Catalogue()[g.key]["ts_tell"];
    for (size_t i = 0; i < 8; ++i) {
      // Testing 0.0006 °C on both sides pins the switch to the listed temperature: one further off
      // would pick the wrong set on one side. weight[4] is the 30000-lb row, counted from zero
      // here but slot 5 in ChartSlot.
      const double pa = 2000.0 * i, Ts = Num(ts[i]);
      SCOPED_TRACE(std::string(g.key) + " at " + std::to_string(pa) + " ft");
      // At 30000 lb the gradient is the 30000-lb row at R.
      EXPECT_NEAR(Gradient(g, pa, Ts + 0.0006, 30000, 0, 0, 0),
                  Row(t.weight[4], RFromRows(t.warm, pa, Ts + 0.0006)), 1e-9);
      EXPECT_NEAR(Gradient(g, pa, Ts - 0.0006, 30000, 0, 0, 0),
                  Row(t.weight[4], RFromRows(t.cold, pa, Ts - 0.0006)), 1e-9);
    }
  }
  // On the switch temperature itself the warm-side set applies.
  EXPECT_NEAR(Gradient(kGradients[0], 1000, 15, 30000, 0, 0, 0), 19.1883, 0.00005);
  EXPECT_NEAR(Gradient(kGradients[1], 0, 25, 30000, 0, 0, 0), 5.8624, 0.00005);
  EXPECT_NEAR(Gradient(kGradients[1], 0, 24.9, 30000, 0, 0, 0), 5.8854, 0.00005);
}

TEST(ClimbGradients, AntiIceThresholdAndDeIce) {
  const GradientCase &l = kGradients[0], &a = kGradients[1];
  // Not above the threshold (sea level: 10 °C) the anti-ice mapping is not used.
  EXPECT_EQ(Gradient(l, 0, 10, 30000, 0, 1, 0), Gradient(l, 0, 10, 30000, 0, 0, 0));
  EXPECT_NE(Gradient(l, 0, 10.001, 30000, 0, 1, 0), Gradient(l, 0, 10.001, 30000, 0, 0, 0));
  EXPECT_EQ(Gradient(a, 0, 10, 30000, 0, 1, 0), Gradient(a, 0, 10, 30000, 0, 0, 0));
  // De-ice takes a fixed amount off the gradient: 2.5 for landing and 1 for approach.
  EXPECT_DOUBLE_EQ(Gradient(l, 3000, 0, 30000, 0, 0, 1),
                   Gradient(l, 3000, 0, 30000, 0, 0, 0) - 2.5);
  EXPECT_DOUBLE_EQ(Gradient(a, 3000, 0, 30000, 0, 0, 1), Gradient(a, 3000, 0, 30000, 0, 0, 0) - 1);
  // The approach threshold's breakpoint belongs to the piece below:
  // at 2245 ft Ta = 10 − 0.00516703786191537 × 2245.
  const double ta = 10 - 0.00516703786191537 * 2245;
  // ta works out at 10 − 11.6 = −1.6 °C. Equality there shows that the mapping needs a temperature
  // strictly above the threshold, and the next check that a millionth of a degree more is enough.
  EXPECT_EQ(Gradient(a, 2245, ta, 30000, 0, 1, 0), Gradient(a, 2245, ta, 30000, 0, 0, 0));
  EXPECT_NE(Gradient(a, 2245, ta + 1e-6, 30000, 0, 1, 0),
            Gradient(a, 2245, ta + 1e-6, 30000, 0, 0, 0));
}

TEST(InterpWeightLandGrad, PairsAndEnds) {
  ResetState();
  PerformanceState &s = State();
  // These are not the distance charts' rows: 33000 and 31000 lb are left out and 23000 and 21000
  // lb added, so 30000 lb is slot 5 here and slot 7 there. Slots filled for one interpolation do
  // not suit the other.
  const double rows[16] = {0,     35450, 35000, 34000, 32000, 30000, 29000, 28000,
                           27000, 26000, 25000, 24000, 23000, 22000, 21000, 20000};
  for (int k = 1; k <= 15; ++k)
    s.ChartSlot[static_cast<size_t>(k)] = 40 - rows[k] / 1000 + 0.1 * k * k;
  const auto at = [&](double w) {
    s.GrossWeightLb = w;
    InterpWeightLandGrad();
    return s.ChartResult;
  };
  const auto &S = s.ChartSlot;
  for (int k = 1; k <= 15; ++k)
    EXPECT_DOUBLE_EQ(at(rows[k]), S[static_cast<size_t>(k)]) << rows[k];
  EXPECT_NEAR(at(33000), (S[3] + S[4]) / 2, 1e-12);
  EXPECT_NEAR(at(31000), (S[4] + S[5]) / 2, 1e-12);
  // The top pair is extended by 200 lb: slots of 4.65 and 5.4 give 4.65 − 0.75 × 200 / 450 =
  // 4.3167.
  EXPECT_NEAR(at(35650), S[1] + (S[1] - S[2]) * 200 / 450, 1e-12);
  // The last segment is 1000 lb, so 19000 lb is one whole step further: 42.5 − (38.6 − 42.5) =
  // 46.4.
  EXPECT_NEAR(at(19000), S[15] - (S[14] - S[15]), 1e-12);
}

} // namespace
} // namespace zarn

namespace zarn {
namespace {

/// Degree of a piece as stored: 2 with a square term, 1 with a slope, else 0.
int Degree(const Piece &p) { return p.c2 != 0 ? 2 : p.c1 != 0 ? 1 : 0; }

// Breakpoints are compared exactly with the catalogue, but pieces only by degree; their values are
// checked through the telling values in RowTellingValues.
TEST(ClimbGradients, ShapeAsListed) {
  for (const GradientCase &g : kGradients) {
    const auto &c = Catalogue()[g.key];
    const GradientTables t = g.tables();
    for (const char *side : {"cold", "warm"}) {
      const auto &shape = c[std::string(side) + "_shape"];
      const auto rows = std::string(side) == "cold" ? t.cold : t.warm;
      ASSERT_EQ(rows.size(), 8u);
      for (size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(std::string(g.key) + " " + side + " row " + std::to_string(2000 * k));
        // The sizes are asserted, not just expected, since the loop below indexes both lists and
        // could run past the end of the shorter one.
        ASSERT_EQ(rows[k].bp.size(), shape[k][0].size());
        for (size_t i = 0; i < rows[k].bp.size(); ++i)
          EXPECT_EQ(rows[k].bp[i], Num(shape[k][0][i]));
        ASSERT_EQ(rows[k].pieces.size(), shape[k][1].size());
        for (size_t j = 0; j < rows[k].pieces.size(); ++j)
          EXPECT_EQ(Degree(rows[k].pieces[j]), std::stoi(shape[k][1][j].get<std::string>()));
      }
    }
    ASSERT_EQ(t.weight.size(), 15u);
    for (size_t k = 0; k < 15; ++k) {
      SCOPED_TRACE(std::string(g.key) + " weight row " + std::to_string(k + 1));
      const auto &bps = c["weight_shape"][k];
      ASSERT_EQ(t.weight[k].bp.size(), bps.size());
      for (size_t i = 0; i < bps.size(); ++i)
        EXPECT_EQ(t.weight[k].bp[i], Num(bps[i]));
      for (size_t j = 0; j < t.weight[k].pieces.size(); ++j) {
        // Linear, but for the middle piece of the approach 35000-lb row.
        const bool quadratic = std::string(g.key) == "acg" && k == 1 && j == 1;
        EXPECT_EQ(Degree(t.weight[k].pieces[j]), quadratic ? 2 : 1);
      }
    }
  }
}

} // namespace
} // namespace zarn
