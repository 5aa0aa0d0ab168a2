/*
 * Checks the takeoff N1 chart from the whole down to its parts: the catalogue proof, the altitude
 * interpolator on made-up rows, the slots written, the choice of piece at a breakpoint and the
 * choice of the anti-ice set. CalcTakeoffN1 takes its inputs from the shared state and leaves its
 * row values, ChartResult and N1 there, so tests set the fields first and read them after the
 * call.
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

test::ChartProof TakeoffN1Proof() {
  test::ChartProof p{TakeoffN1Curves(), {}, {}};
  p.entries["CalcTakeoffN1"] = [](const json &in, const std::string &) {
    ResetState();
    PerformanceState &s = State();
    s.EAIOn = static_cast<int>(Num(in["EAIOn"]));
    s.OATDegC = Num(in["OATDegC"]);
    s.PressAltFt = Num(in["PressAltFt"]);
    CalcTakeoffN1();
    return s.TakeoffN1Pct;
  };
  return p;
}

TEST(TakeoffN1Chart, EveryCatalogueStatementHolds) {
  test::ProveCatalogue("takeoff_n1", TakeoffN1Proof());
}

class TakeoffN1Interp : public ::testing::Test {
protected:
  void SetUp() override {
    ResetState();
    for (int k = 0; k <= 16; ++k)
      State().ChartSlot[k] = 90.0 + k * k * 0.1; // uneven rows show a wrong pair
  }
  double S(int k) const { return State().ChartSlot[k]; }
};

TEST_F(TakeoffN1Interp, RowsPairsAndEnds) {
  // 2500 ft gives 91.6 - 0.7 * 0.5 = 91.25 from slots 4 and 3. At -500 ft the factor 1.5 extends
  // the lowest pair to 90.4 - 0.3 * 1.5 = 89.95, whereas above 6000 ft the top row is held.
  struct Case {
    const char *name;
    double alt, expected;
  } cases[] = {
      {"0 ft is the 0-ft row", 0, S(1)},
      {"a row takes its own value", 3000, S(4)},
      {"2500 ft is the mean of 2000 and 3000 ft", 2500, S(4) - (S(4) - S(3)) * 0.5},
      {"below 0 ft the 0/1000-ft line extends", -500, S(2) - (S(2) - S(1)) * 1.5},
      {"6000 ft is the top row", 6000, S(7)},
      {"no extension above the top row", 9000, S(7)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Compared after the call to show that the interpolator only reads the rows.
    const auto before = State().ChartSlot;
    InterpAltitudeTakeoffN1(c.alt);
    EXPECT_DOUBLE_EQ(State().ChartResult, c.expected);
    EXPECT_EQ(State().ChartSlot, before);
  }
}

TEST(TakeoffN1, WritesOnlySlotsOneToSevenAndItsResult) {
  ResetState();
  PerformanceState &s = State();
  s.ChartSlot.fill(-1);
  s.OATDegC = 15;
  s.PressAltFt = 2500;
  CalcTakeoffN1();
  EXPECT_EQ(s.ChartSlot[0], -1);
  for (int k = 8; k <= 16; ++k)
    EXPECT_EQ(s.ChartSlot[k], -1) << k;
  EXPECT_EQ(s.ChartResult, s.TakeoffN1Pct);
}

TEST(TakeoffN1, TemperatureOnABreakpointTakesTheWarmerPiece) {
  ResetState();
  PerformanceState &s = State();
  s.OATDegC = 15.59; // 0-ft row, anti-ice off: 0.195598·T + 96.087 from here up
  s.PressAltFt = 0;
  CalcTakeoffN1();
  // Slot 1 holds the curve's value before any altitude interpolation, here about 99.136.
  EXPECT_DOUBLE_EQ(s.ChartSlot[1], 0.195598 * 15.59 + 96.087);
}

TEST(TakeoffN1, AntiIceSetChosenByTheSwitch) {
  ResetState();
  PerformanceState &s = State();
  s.OATDegC = 0;
  s.PressAltFt = 0;
  CalcTakeoffN1();
  const double off = s.TakeoffN1Pct;
  s.EAIOn = 1;
  CalcTakeoffN1();
  // The two sets differ by 0.034 here, far more than the tolerance, so a result from the wrong set
  // fails.
  EXPECT_NEAR(off, 96.379, 0.0005);
  EXPECT_NEAR(s.TakeoffN1Pct, 96.413, 0.0005);
}

} // namespace
} // namespace zarn
