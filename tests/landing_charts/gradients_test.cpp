// Landing and approach climb gradients: every statement of the two chart
// catalogues (shapes, given pieces, telling values, whole computations), the
// switch temperatures, anti-ice and de-ice, and the weight interpolation.
#include <gtest/gtest.h>

#include "core/numbers.h"
#include "core/performance_state.h"
#include "landing_charts/landing_chart_tables.h"
#include "landing_charts/landing_gradients.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

using nlohmann::json;
using test::Num;

// Lets the same tests run over both gradients. `result` is a pointer to member, so `s.*g.result`
// reads the field that this case's `calc` fills.
struct GradientCase {
  const char *chart; ///< catalogue name
  GradientTables (*tables)();
  std::span<const NamedCurve> (*curves)();
  void (*calc)();
  double PerformanceState::*result;
};
const GradientCase kGradients[] = {
    {"landing_climb_gradient", LandingClimbGradientTables, LandingClimbGradientCurves,
     CalcLandClimbGrad, &PerformanceState::LandingClimbGradientPct},
    {"approach_climb_gradient", ApproachClimbGradientTables, ApproachClimbGradientCurves,
     CalcApprClimbGrad, &PerformanceState::ApproachClimbGradientPct}};

double Row(const Curve &c, double x) { return EvaluateCurve(c, x, SumOrder::LowFirst); }

/// R from a row set: the eight rows at OAT, linear between the two rows
/// around the pressure altitude (2000 ft apart).
double RFromRows(std::span<const Curve> rows, double press_alt, double oat) {
  // Row j stands for 2000 * j ft. 3000 ft stops at k = 2 and uses rows 1 and 2; an altitude on a
  // row, such as 2000 ft, takes the pair above it. From 12000 ft up no test matches and k stays 7,
  // the last pair.
  int k = 7;
  for (int j = 1; j <= 6; ++j)
    if (press_alt < 2000.0 * j) {
      k = j;
      break;
    }
  const double L = Row(rows[static_cast<size_t>(k - 1)], oat),
               U = Row(rows[static_cast<size_t>(k)], oat);
  // Measured down from the upper row: at 3000 ft with k = 2 the factor is (4000 - 3000) / 2000, so
  // R lies midway. Below sea level the first pair is extended.
  return U - (U - L) * (2000.0 * k - press_alt) / 2000;
}

double Gradient(const GradientCase &g, double press_alt, double oat, double weight, double wind,
                int eai, int sdi) {
  // The reset keeps one run from seeing another's chart slots or switches, so two calls can be
  // compared directly.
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

double Gradient(const GradientCase &g, const json &in) {
  return Gradient(g, Num(in["PressAltFt"]), Num(in["OATDegC"]), Num(in["GrossWeightLb"]),
                  Num(in["HeadwindKt"]), static_cast<int>(Num(in["EAIOn"])),
                  static_cast<int>(Num(in["SDIOn"])));
}

TEST(ClimbGradients, EveryCatalogueStatementHolds) {
  for (const GradientCase &g : kGradients) {
    SCOPED_TRACE(g.chart);
    test::ChartProof p{g.curves(), {}, {}};
    p.entries["Gradient"] = [&g](const json &in, const std::string &out) {
      const double G = Gradient(g, in);
      // The catalogue states some gradients as displayed, to one decimal, and others in full.
      return out == "Rounded" ? R1(G) : G;
    };
    test::ProveCatalogue(g.chart, p);
  }
}

TEST(ClimbGradients, SwitchTemperatureChoosesTheSet) {
  for (const GradientCase &g : kGradients) {
    const GradientTables t = g.tables();
    for (const auto &st : test::LoadCatalogue(g.chart)["statements"]) {
      // Only the given points of the switch temperature curve are used, where x is the pressure
      // altitude and the value is the temperature.
      if (st["kind"] != "value" || st["curve"] != "ts")
        continue;
      const double pa = Num(st["x"]), Ts = Num(st["value"]);
      SCOPED_TRACE(std::string(g.chart) + " at " + std::to_string(pa) + " ft");
      // At 30000 lb the gradient is the 30000-lb row at R.
      EXPECT_NEAR(Gradient(g, pa, Ts + 0.0006, 30000, 0, 0, 0),
                  Row(t.weight[4], RFromRows(t.warm, pa, Ts + 0.0006)), 1e-9);
      // Just below the switch temperature the cold rows must give R. Index 4 is the 30000-lb row,
      // after 35450, 35000, 34000 and 32000, so no weight interpolation enters.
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
  // The test is strictly greater: a thousandth of a degree above 10 °C is enough to bring in the
  // anti-ice mapping.
  EXPECT_NE(Gradient(l, 0, 10.001, 30000, 0, 1, 0), Gradient(l, 0, 10.001, 30000, 0, 0, 0));
  EXPECT_EQ(Gradient(a, 0, 10, 30000, 0, 1, 0), Gradient(a, 0, 10, 30000, 0, 0, 0));
  EXPECT_DOUBLE_EQ(Gradient(l, 3000, 0, 30000, 0, 0, 1),
                   Gradient(l, 3000, 0, 30000, 0, 0, 0) - 2.5);
  // De-ice takes a fixed amount off the finished gradient: 2.5 points for landing, 1 point for
  // approach.
  EXPECT_DOUBLE_EQ(Gradient(a, 3000, 0, 30000, 0, 0, 1), Gradient(a, 3000, 0, 30000, 0, 0, 0) - 1);
  // The approach threshold's breakpoint belongs to the piece below:
  // at 2245 ft Ta = 10 − 0.00516703786191537 × 2245.
  const double ta = 10 - 0.00516703786191537 * 2245;
  EXPECT_EQ(Gradient(a, 2245, ta, 30000, 0, 1, 0), Gradient(a, 2245, ta, 30000, 0, 0, 0));
  EXPECT_NE(Gradient(a, 2245, ta + 1e-6, 30000, 0, 1, 0),
            Gradient(a, 2245, ta + 1e-6, 30000, 0, 0, 0));
}

TEST(InterpWeightLandGrad, PairsAndEnds) {
  ResetState();
  PerformanceState &s = State();
  // Entry 0 is a filler, because the chart slots are counted from 1. The spacing is uneven, 450 lb
  // at the top and up to 2000 lb further down, so the divisor depends on the pair.
  const double rows[16] = {0,     35450, 35000, 34000, 32000, 30000, 29000, 28000,
                           27000, 26000, 25000, 24000, 23000, 22000, 21000, 20000};
  // The squared term makes the step between neighbouring slots differ from pair to pair, so using
  // the wrong pair would change the extrapolated ends.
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
  // Above the top row the first pair is extended: 35650 is 200 lb beyond 35450, and the pair is
  // 450 lb apart.
  EXPECT_NEAR(at(35650), S[1] + (S[1] - S[2]) * 200 / 450, 1e-12);
  // 19000 is one full 1000-lb step below the last row, so the last difference is added once more:
  // 42.5 + 3.9 gives 46.4.
  EXPECT_NEAR(at(19000), S[15] - (S[14] - S[15]), 1e-12);
}

} // namespace
} // namespace zarn
