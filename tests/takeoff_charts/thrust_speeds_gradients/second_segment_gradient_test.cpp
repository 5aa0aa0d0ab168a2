#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/thrust_speeds_gradients/chart_curves.h"
#include "takeoff_charts/thrust_speeds_gradients/thrust_speeds_gradients.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

using nlohmann::json;
using test::Num;

using Member = void (*)(double, double);

struct Flaps {
  const char *chart;
  int flaps;
  Member calc;
} const kMembers[] = {{"second_segment_gradient_f20", 20, CalcSecondSegGradF20},
                      {"second_segment_gradient_f12", 12, CalcSecondSegGradF12},
                      {"second_segment_gradient_f00", 0, CalcSecondSegGradF00}};

test::ChartProof Proof(const Flaps &m) {
  test::ChartProof p{SecondSegmentGradientCurves(m.flaps), {}, {}};
  p.entries["CalcSecondSegGrad"] = [calc = m.calc](const json &in, const std::string &) {
    ResetState();
    PerformanceState &s = State();
    s.GrossWeightLb = Num(in["GrossWeightLb"]);
    s.HeadwindKt = Num(in["HeadwindKt"]);
    s.EAIOn = static_cast<int>(Num(in["EAIOn"]));
    s.PressAltFt = 7777; // the argument altitude decides, never the field's
    calc(Num(in["altitude"]), Num(in["temperature"]));
    EXPECT_EQ(s.ChartResult, s.SecondSegmentGradientPct);
    return s.SecondSegmentGradientPct;
  };
  return p;
}

TEST(SecondSegmentGradientChart, EveryCatalogueStatementHolds) {
  for (const Flaps &m : kMembers) {
    SCOPED_TRACE(m.chart);
    const test::ChartProof p = Proof(m);
    test::ProveCatalogue(m.chart, p);
  }
}

class SecondSegmentGradient : public ::testing::Test {
protected:
  void SetUp() override {
    ResetState();
    s.GrossWeightLb = 30000;
  }
  PerformanceState &s = State();
};

TEST_F(SecondSegmentGradient, WeightRowsWithoutTwentySevenThousand) {
  CalcSecondSegGradF12(0, 15);
  const auto rows = s.ChartSlot;
  struct Case {
    const char *name;
    double weight, expected;
  } cases[] = {
      {"35450-lb row", 35450, rows[1]},
      {"27000 lb is the mean of 28000 and 26000", 27000, rows[9] - (rows[9] - rows[10]) * 0.5},
      {"20000-lb row", 20000, rows[16]},
      {"above the maximum the first pair extends", 35750, rows[0] - (rows[0] - rows[1]) * -0.5},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    s.GrossWeightLb = c.weight;
    CalcSecondSegGradF12(0, 15);
    EXPECT_DOUBLE_EQ(s.SecondSegmentGradientPct, c.expected);
  }
}

TEST_F(SecondSegmentGradient, AntiIceOnlyStrictlyAboveTheThresholdAndOnlyForOne) {
  // Flaps 0 at 0 ft: the threshold is 10 °C, so 10 °C applies no anti-ice curve.
  CalcSecondSegGradF00(0, 10);
  const double off = s.SecondSegmentGradientPct;
  s.EAIOn = 1;
  CalcSecondSegGradF00(0, 10);
  EXPECT_EQ(s.SecondSegmentGradientPct, off);
  CalcSecondSegGradF20(0, 10); // 9.42 °C threshold: applies
  const double on = s.SecondSegmentGradientPct;
  s.EAIOn = 2;
  CalcSecondSegGradF20(0, 10);
  EXPECT_GT(s.SecondSegmentGradientPct, on);
}

TEST_F(SecondSegmentGradient, SameArgumentsSameResultWhateverTheBlockHeld) {
  for (const Flaps &m : kMembers) {
    SCOPED_TRACE(m.chart);
    m.calc(3000, 12);
    const double first = s.SecondSegmentGradientPct;
    s.ChartSlot.fill(-1e6);
    s.ChartResult = 1e6;
    m.calc(3000, 12);
    EXPECT_EQ(s.SecondSegmentGradientPct, first);
  }
}

TEST(SecondSegmentGradientSweep, FallsWithWeightFiniteEverywhere) {
  for (const Flaps &m : kMembers) {
    for (double T = -45; T <= 55; T += 5) {
      for (double h = 0; h <= 16000; h += 1000) {
        ResetState();
        PerformanceState &s = State();
        double lighter = 1e9;
        for (double W = 21000; W <= 35650; W += 250) {
          s.GrossWeightLb = W;
          m.calc(h, T);
          ASSERT_TRUE(std::isfinite(s.SecondSegmentGradientPct));
          EXPECT_LE(s.SecondSegmentGradientPct, lighter + 1e-9) << m.chart << " " << T << " " << h;
          lighter = s.SecondSegmentGradientPct;
        }
      }
    }
  }
}

} // namespace
} // namespace zarn
