/*
 * Proves the final-segment N1 route against its catalogue, then checks the two altitude
 * interpolators and the anti-ice switch directly. Inputs, chart slots and results all live in the
 * one state that State() returns, so each run starts with ResetState. The catalogue runner sets
 * the inputs, calls RouteFinalSegN1 and reads back either ChartResult or the stored N1.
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

TEST(FinalSegmentN1Chart, EveryCatalogueStatementHolds) {
  test::ChartProof p{FinalSegmentN1Curves(), {}, {}};
  p.entries["RouteFinalSegN1"] = [](const json &in, const std::string &out) {
    ResetState();
    PerformanceState &s = State();
    s.EAIOn = static_cast<int>(Num(in["EAIOn"]));
    s.FinalSegmentOATDegC = Num(in["FinalSegmentOATDegC"]);
    s.FinalSegmentPressAltFt = Num(in["FinalSegmentPressAltFt"]);
    s.OATDegC = 40; // the field values play no part
    s.PressAltFt = 3000;
    RouteFinalSegN1();
    return out == "ChartResult" ? s.ChartResult : s.FinalSegmentN1Pct;
  };
  test::ProveCatalogue("final_segment_n1", p);
}

class FinalSegN1Interp : public ::testing::Test {
protected:
  void SetUp() override {
    ResetState();
    // The steps between slots grow with k (95.1, 95.4, 95.9 in slots 1 to 3), so interpolating
    // between the wrong pair of rows shows up.
    for (int k = 0; k <= 16; ++k)
      State().ChartSlot[k] = 95.0 + k * k * 0.1;
  }
  double S(int k) const { return State().ChartSlot[k]; }
};

TEST_F(FinalSegN1Interp, BaseAndHighRowInterpolators) {
  // The expected values work down from the upper row: 500 ft gives 95.4 - 0.3 * 0.5 = 95.25. At
  // -1000 ft the factor is 2 and the same line gives 94.8, so the low end is not clamped, while
  // the top end is.
  struct Case {
    const char *name;
    void (*interp)(double);
    double alt, expected;
  } cases[] = {
      {"0 ft", InterpAltitudeFinalSegN1, 0, S(1)},
      {"500 ft is the mean of 0 and 1000 ft", InterpAltitudeFinalSegN1, 500,
       S(2) - (S(2) - S(1)) * 0.5},
      {"a row from 1000 to 11000 ft", InterpAltitudeFinalSegN1, 7000, S(8)},
      {"12000 ft and above", InterpAltitudeFinalSegN1, 15000, S(13)},
      {"below 0 extends", InterpAltitudeFinalSegN1, -1000, S(2) - (S(2) - S(1)) * 2},
      {"high rows: up to 8000 ft the 8000-ft row", InterpAltitudeFinalSegN1High, 7999, S(1)},
      {"high rows: 8000 ft", InterpAltitudeFinalSegN1High, 8000, S(1)},
      {"high rows: 8500 ft", InterpAltitudeFinalSegN1High, 8500, S(2) - (S(2) - S(1)) * 0.5},
      {"high rows: 10500 ft is the 10000-ft row", InterpAltitudeFinalSegN1High, 10500, S(3)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    c.interp(c.alt);
    EXPECT_DOUBLE_EQ(State().ChartResult, c.expected);
  }
}

TEST(FinalSegmentN1, AnyNonZeroSwitchUsesTheAntiIceCharts) {
  ResetState();
  PerformanceState &s = State();
  s.FinalSegmentOATDegC = 0;
  s.FinalSegmentPressAltFt = 8500;
  s.EAIOn = 1;
  RouteFinalSegN1();
  const double on = s.FinalSegmentN1Pct;
  s.EAIOn = 7;
  RouteFinalSegN1();
  EXPECT_EQ(s.FinalSegmentN1Pct, on);
  // With anti-ice on, slots 4..13 keep the base rows after the call.
  const double base_row_3000 = s.ChartSlot[4];
  // Run on the same inputs, the calculation without anti-ice puts another value in slot 4.
  CalcFinalSegN1EAIOff();
  EXPECT_NE(s.ChartSlot[4], base_row_3000);
}

} // namespace
} // namespace zarn
