/*
 * Runs CalcFinalSegGrad on the shared State() and checks the FinalSegmentGradientPct it leaves
 * there. Inputs are written after ResetState and before the entry runs, since each test works on
 * that one state. The catalogue supplies stated figures, while the fixture and the sweep check row
 * interpolation, ignored inputs and the trend with weight.
 */
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/thrust_speeds_gradients/chart_curves.h"
#include "takeoff_charts/thrust_speeds_gradients/thrust_speeds_gradients.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

using nlohmann::json;
using test::Num;

// A const json cannot insert a missing key, so a statement must name all five inputs.
void SetInputs(const json &in) {
  ResetState();
  PerformanceState &s = State();
  s.OATDegC = Num(in["OATDegC"]);
  s.PressAltFt = Num(in["PressAltFt"]);
  s.GrossWeightLb = Num(in["GrossWeightLb"]);
  s.HeadwindKt = Num(in["HeadwindKt"]);
  s.EAIOn = static_cast<int>(Num(in["EAIOn"]));
}

TEST(FinalSegmentGradientChart, EveryCatalogueStatementHolds) {
  test::ChartProof p{FinalSegmentGradientCurves(), {}, {}};
  p.entries["CalcFinalSegGrad"] = [](const json &in, const std::string &) {
    SetInputs(in);
    CalcFinalSegGrad();
    // ASSERT_EQ would not compile here, because its bare return clashes with the lambda's returned
    // value.
    EXPECT_EQ(State().ChartResult, State().FinalSegmentGradientPct);
    return State().FinalSegmentGradientPct;
  };
  test::ProveCatalogue("final_segment_gradient", p);
}

class FinalSegmentGradient : public ::testing::Test {
protected:
  void SetUp() override {
    ResetState();
    s.OATDegC = 15;
    s.GrossWeightLb = 30000;
  }
  double Run() {
    CalcFinalSegGrad();
    return s.FinalSegmentGradientPct;
  }
  // Bound before SetUp runs, so ResetState must clear the state in place.
  PerformanceState &s = State();
};

TEST_F(FinalSegmentGradient, WeightRowsAndTheWideFirstSegment) {
  s.GrossWeightLb = 35000;
  Run();
  EXPECT_EQ(s.FinalSegmentGradientPct, s.ChartSlot[1]); // the 35000-lb row exactly
  s.GrossWeightLb = 20000;
  Run();
  EXPECT_EQ(s.FinalSegmentGradientPct, s.ChartSlot[16]);
  s.GrossWeightLb = 19000; // below the last row the 21000/20000 pair extends
  Run();
  // At 19000 lb the fraction is (21000 - 19000) / 1000 = 2, hence row 15 + 2 * (row 16 - row 15).
  EXPECT_DOUBLE_EQ(s.FinalSegmentGradientPct, 2 * s.ChartSlot[16] - s.ChartSlot[15]);
}

TEST_F(FinalSegmentGradient, AntiIceOnlyForOneAndNoFlapOrRunwayEffect) {
  const double plain = Run();
  s.EAIOn = 2;
  EXPECT_EQ(Run(), plain);
  s.EAIOn = 0;
  s.FlapIndex = 2;
  s.RunwayCondition = 3;
  EXPECT_EQ(Run(), plain);
}

TEST_F(FinalSegmentGradient, SameResultWhateverTheBlockHeld) {
  const double first = Run();
  // Absurd values make a slot read before it is written show up in the result.
  s.ChartSlot.fill(1e6);
  s.ChartResult = -1e6;
  EXPECT_EQ(Run(), first);
}

TEST(FinalSegmentGradientSweep, GradientFallsWithWeightAndAltitude) {
  for (double T = -40; T <= 50; T += 5) {
    for (double H = 0; H <= 14000; H += 1000) {
      ResetState();
      PerformanceState &s = State();
      s.OATDegC = T;
      s.PressAltFt = H;
      // Restarts at each altitude, so only neighbouring weights are compared.
      double lighter = 1e9;
      for (double W = 21000; W <= 35650; W += 250) {
        s.GrossWeightLb = W;
        CalcFinalSegGrad();
        EXPECT_LE(s.FinalSegmentGradientPct, lighter + 1e-9) << T << " °C " << H << " ft " << W;
        lighter = s.FinalSegmentGradientPct;
      }
    }
  }
}

} // namespace
} // namespace zarn
