/*
 * These tests cover what happens after the calculation: choosing the limit message, rounding
 * results for display and laying out the two output texts. The first group writes results into
 * State() and calls the text functions directly; the second lets a small driver write them and
 * goes through TakeoffGo. Several of these functions round State() in place, so what one leaves
 * behind is what the next one reads. Expected texts are compared literally, including dots, spaces
 * and line breaks.
 */
#include <gtest/gtest.h>

#include "core/chart.h"
#include "core/performance_state.h"
#include "takeoff/takeoff_go.h"
#include "tests/takeoff/takeoff_go_inputs.h"

namespace zarn {
namespace {

// Starts from a cleared state holding just the tail number and notice, so a result a test does not
// set cannot come from an earlier test.
class TakeoffTextsTest : public ::testing::Test {
protected:
  void SetUp() override { ResetForGo(); }
};

struct LimitCase {
  const char *name;
  double weight;
  // Field length, climb, brake energy, then SID or obstacle; entry i goes to TOWLimitLb[i + 1].
  double limit[4];
  // When the two are equal, the takeoff uses the whole runway.
  double tofl, runway;
  // 1 names the fourth limit SID, 2 names it obstacle, 0 is neither.
  int mode;
  const char *expected;
};

// A limit applies when the weight equals it, and a later match replaces an earlier one, so climb
// wins a tie with field length. With a mode set, a field length match that leaves runway over
// (7990 of 8000 ft) is reported as SID or obstacle, even though that limit is 31000. At the
// maximum weight nothing is limiting.
TEST_F(TakeoffTextsTest, LimitMessageLastMatchingTestWins) {
  // The comparison is made on tenths of a pound: 30000.46 and 30000.54 both become 30000.5 and
  // match, while 30000.44 becomes 30000.4 and misses 30000.5. 35649.96 becomes 35650.0 and so
  // counts as the maximum.
  const LimitCase cases[] = {
      {"maximum weight", 35650, {35650, 35650, 35650, 35650}, 6000, 8000, 0, "Weight Not Limited!"},
      {"proposed weight below every limit",
       30000,
       {32000, 33000, 34000, 35650},
       6000,
       8000,
       0,
       "Weight Not Limited!"},
      {"field length", 30000, {30000, 33000, 34000, 35650}, 8000, 8000, 0, "Field Length Limited!"},
      {"climb", 30000, {31000, 30000, 34000, 35650}, 6000, 8000, 0, "Climb Limited!"},
      {"field length and climb tie",
       30000,
       {30000, 30000, 34000, 35650},
       8000,
       8000,
       0,
       "Climb Limited!"},
      {"brake energy", 30000, {31000, 32000, 30000, 35650}, 6000, 8000, 0, "Brake Energy Limited!"},
      {"SID", 30000, {31000, 32000, 33000, 30000}, 6000, 8000, 1, "SID Limited!"},
      {"obstacle", 30000, {31000, 32000, 33000, 30000}, 6000, 8000, 2, "Obstacle Limited!"},
      {"obstacle over brake energy",
       30000,
       {31000, 32000, 30000, 30000},
       6000,
       8000,
       2,
       "Obstacle Limited!"},
      {"field length with runway left, SID mode",
       30000,
       {30000, 32000, 33000, 31000},
       7990,
       8000,
       1,
       "SID Limited!"},
      {"field length with runway left, obstacle mode",
       30000,
       {30000, 32000, 33000, 31000},
       7990,
       8000,
       2,
       "Obstacle Limited!"},
      {"field length using the whole runway, SID mode",
       30000,
       {30000, 32000, 33000, 31000},
       8000,
       8000,
       1,
       "Field Length Limited!"},
      {"equal after rounding to 0.1 lb",
       30000.46,
       {30000.54, 32000, 33000, 35650},
       8000,
       8000,
       0,
       "Field Length Limited!"},
      {"not equal after rounding",
       30000.44,
       {30000.46, 32000, 33000, 35650},
       8000,
       8000,
       0,
       "Weight Not Limited!"},
      {"rounds up to the maximum",
       35649.96,
       {35649.96, 35650, 35650, 35650},
       8000,
       8000,
       0,
       "Weight Not Limited!"},
  };
  for (const LimitCase &c : cases) {
    SCOPED_TRACE(c.name);
    // The call under test rounds weights in the state, so the next case starts from a fresh one.
    SetUp();
    PerformanceState &s = State();
    s.GrossWeightLb = c.weight;
    for (int i = 0; i < 4; ++i)
      s.TOWLimitLb[i + 1] = c.limit[i];
    s.TOFLFt = c.tofl;
    s.RunwayLengthFt = c.runway;
    s.ObsSIDMode = c.mode;
    EXPECT_EQ(TakeoffLimitMessage(), c.expected);
  }
}

// Calling TakeoffLimitMessage changes the state as well as returning a text. At 35650 the limit
// keeps its 36000.26; at 30000.46 both the weight and the limit are rounded to tenths.
TEST_F(TakeoffTextsTest, WeightAndLimitsRoundedTo01LbOnlyBelowTheMaximum) {
  PerformanceState &s = State();
  s.GrossWeightLb = 35650;
  s.TOWLimitLb[1] = 36000.26;
  TakeoffLimitMessage();
  EXPECT_EQ(s.TOWLimitLb[1], 36000.26);
  s.GrossWeightLb = 30000.46;
  TakeoffLimitMessage();
  EXPECT_EQ(s.GrossWeightLb, 30000.5);
  EXPECT_EQ(s.TOWLimitLb[1], 36000.3);
}

// Halves go up: 30000.5 gives 30001 and 120.5 gives 121, where rounding to even would give 30000
// and 120. Percentages keep one decimal and are rounded once: 94.449 gives 94.4, while going
// through 94.45 would give 94.5.
TEST_F(TakeoffTextsTest, DisplayRounding) {
  PerformanceState &s = State();
  s.GrossWeightLb = 30000.5;
  s.TOWLimitLb[4] = 29999.5;
  s.PressAltFt = 1200.5;
  s.TOFLFt = 6543.49;
  s.SecondSegmentGradientPct = 2.45;
  s.TakeoffN1Pct = 94.449;
  s.V1Kt = 120.5;
  s.VrefKt = 110.49;
  s.LevelOffHeightFt = 400.5;
  s.VmcgKt = 101.6; // the driver's rounding only
  RoundTakeoffResultsForDisplay();
  EXPECT_EQ(s.GrossWeightLb, 30001);
  EXPECT_EQ(s.TOWLimitLb[4], 30000);
  EXPECT_EQ(s.PressAltFt, 1201);
  EXPECT_EQ(s.TOFLFt, 6543);
  EXPECT_EQ(s.SecondSegmentGradientPct, 2.5);
  EXPECT_EQ(s.TakeoffN1Pct, 94.4);
  EXPECT_EQ(s.V1Kt, 121);
  EXPECT_EQ(s.VrefKt, 110);
  EXPECT_EQ(s.LevelOffHeightFt, 401);
  EXPECT_EQ(s.VmcgKt, 101.6);
}

// The two average and level-off lines appear because the mode is 2 and the weight equals the
// fourth limit below the maximum. The dots shrink as numbers widen: 95.3 has ten, while 100.2 on
// the next thrust line has three.
TEST_F(TakeoffTextsTest, OutputAWithTheObstacleLines) {
  PerformanceState &s = State();
  s.GrossWeightLb = 30000;
  s.TOWLimitLb[4] = 30000;
  s.ObsSIDMode = 2;
  s.TOFLFt = 6543;
  s.SecondSegmentGradientPct = 2.4;
  s.TakeoffN1Pct = 95.3;
  s.FinalSegmentN1Pct = 100.2;
  s.FinalSegmentGradientPct = 3.1;
  s.AvgSecondSegmentGradientPct = 2.9;
  s.LevelOffPressAltFt = 1450;
  s.PressAltFt = 1000;
  // Half up means towards the larger number, so -9.5 becomes -9 and prints as a 9 kt tailwind, not
  // 10.
  s.HeadwindKt = -9.5;
  EXPECT_EQ(BuildTakeoffOutputA(), "Max TOW Allowed ........ 30000 (lb)\r\n"
                                   "Takeoff Distance .......  6543 (ft)\r\n"
                                   "Gross 2nd. Seg. Gradient...2.4 (%)\r\n"
                                   "Takeoff Thrust .......... 95.3 (%)\r\n"
                                   "Final Segment Thrust ... 100.2 (%)\r\n"
                                   "Gross Final Seg. Gradient..3.1 (%)\r\n"
                                   "\r\n"
                                   "Average Gross 2nd Seg. Gradient 2.9 (%)\r\n"
                                   "Gross Leveloff Pressure Alt.  1450 (ft)\r\n"
                                   "\r\n"
                                   "Pressure Alt.= 1000 ft\r\n"
                                   "9 Kts Tailwind\r\n");
  EXPECT_EQ(s.HeadwindKt, -9); // rounded in place, half up
}

// The other width of these numbers: 9500 takes one more dot than 30000 and 10500 one fewer than
// 6543. Whole percentages print without a decimal, so 100 has the shorter dots of a three-digit
// value yet ends earlier than 100.2 would.
TEST_F(TakeoffTextsTest, OutputAOtherLabelsAndWindLines) {
  PerformanceState &s = State();
  s.GrossWeightLb = 9500;
  s.TOWLimitLb[4] = 9500; // without an obstacle mode no obstacle lines
  s.ObsSIDMode = 1;
  s.TOFLFt = 10500;
  s.SecondSegmentGradientPct = 2.4;
  s.TakeoffN1Pct = 100;
  s.FinalSegmentN1Pct = 99.9;
  s.FinalSegmentGradientPct = 0;
  s.PressAltFt = 0;
  s.HeadwindKt = 12.5;
  EXPECT_EQ(BuildTakeoffOutputA(), "Max TOW Allowed ......... 9500 (lb)\r\n"
                                   "Takeoff Distance ......  10500 (ft)\r\n"
                                   "Gross 2nd. Seg. Gradient...2.4 (%)\r\n"
                                   "Takeoff Thrust ......... 100 (%)\r\n"
                                   "Final Segment Thrust .... 99.9 (%)\r\n"
                                   "Gross Final Seg. Gradient..0 (%)\r\n"
                                   "\r\n"
                                   "Pressure Alt.= 0 ft\r\n"
                                   "13 Kts Headwind\r\n");
  // The sign is judged after rounding: -0.4 and -0.5 both round to 0, and zero is worded as
  // headwind. The leading line break pins the whole line, since "0 Kts Headwind" also ends "20 Kts
  // Headwind".
  const struct {
    double wind;
    const char *line;
  } winds[] = {{-9.6, "\r\n10 Kts Tailwind\r\n"},
               {-0.4, "\r\n0 Kts Headwind\r\n"},
               {-0.5, "\r\n0 Kts Headwind\r\n"},
               {20, "\r\n20 Kts Headwind\r\n"}};
  for (const auto &w : winds) {
    SCOPED_TRACE(w.wind);
    // Written again on each pass because the previous call rounded it in place.
    s.HeadwindKt = w.wind;
    EXPECT_TRUE(BuildTakeoffOutputA().ends_with(w.line));
  }
}

// Breaks one condition at a time: first weight and limit agree but at the maximum, then the weight
// is 1 lb under the limit.
TEST_F(TakeoffTextsTest, ObstacleLinesOnlyWhenTheObstacleLimitsBelowTheMaximum) {
  PerformanceState &s = State();
  s.ObsSIDMode = 2;
  s.GrossWeightLb = 35650;
  s.TOWLimitLb[4] = 35650;
  EXPECT_EQ(BuildTakeoffOutputA().find("Average"), std::string::npos);
  s.GrossWeightLb = 30000;
  s.TOWLimitLb[4] = 30001;
  EXPECT_EQ(BuildTakeoffOutputA().find("Average"), std::string::npos);
}

// V1 at 99 gets eleven dots and VR at 100 gets ten, so the numbers end in one column. Vmcg at 92
// keeps the nine dots that Vfto has at 140, so its number ends one column earlier.
TEST_F(TakeoffTextsTest, OutputB) {
  PerformanceState &s = State();
  s.V1Kt = 99;
  s.VRKt = 100;
  s.V2Kt = 112;
  s.VftoKt = 140;
  s.VenrKt = 180;
  s.VfrKt = 150;
  s.VsrKt = 160;
  s.VmcgKt = 92;
  s.VmcaKt = 96;
  s.VrefKt = 118;
  EXPECT_EQ(BuildTakeoffOutputB(), " V1 ........... 99 (Kts)\r\n"
                                   " VR .......... 100 (Kts)\r\n"
                                   " V2 .......... 112 (Kts)\r\n"
                                   " Vfto......... 140 (Kts)\r\n"
                                   " Venr......... 180 (Kts)\r\n"
                                   "\r\n"
                                   " Flaps-Retr. Vfr..... 150 (Kts)\r\n"
                                   " Slats-Retr. Vsr..... 160 (Kts)\r\n"
                                   "\r\n"
                                   " Vmcg......... 92 (Kts)\r\n"
                                   " Vmca......... 96 (Kts)\r\n"
                                   "\r\n"
                                   " Return Vref.. 118 (Kts)\r\n");
}

// Go around a driver that writes chosen results.
class TakeoffGoRunTest : public TakeoffTextsTest {
protected:
  // The drivers here capture nothing, so they convert to a function pointer and work only through
  // State().
  TakeoffGoOutput Go(void (*driver)()) { return TakeoffGo(ValidTakeoffInput(), driver); }
};

// The limit message first rounds 30000.46 to 30000.5, then the display rounding makes it 30001; a
// single rounding would show 30000. Swapping or merging these steps changes the printed weight.
TEST_F(TakeoffGoRunTest, FieldLengthLimitedWeightShownRoundedTwice) {
  const TakeoffGoOutput out = Go([] {
    PerformanceState &s = State();
    s.TOWLimitLb[1] = 30000.46;
    s.TOWLimitLb[2] = 32000;
    s.TOWLimitLb[3] = 33000;
    s.TOWLimitLb[4] = 35650;
    s.GrossWeightLb = 30000.46;
    // RunwayLengthFt is already 8000 from box 3 when the driver runs, so the whole runway is used.
    s.TOFLFt = s.RunwayLengthFt;
  });
  EXPECT_EQ(out.warning, "Field Length Limited!");
  EXPECT_FALSE(out.warning_green);
  EXPECT_TRUE(out.output_a.starts_with("Max TOW Allowed ........ 30001 (lb)\r\n"
                                       "Takeoff Distance .......  8000 (ft)\r\n"));
  EXPECT_EQ(State().GrossWeightLb, 30001);
  EXPECT_EQ(State().TakeoffOutputA, out.output_a);
  EXPECT_EQ(State().TakeoffOutputB, out.output_b);
  EXPECT_TRUE(out.output_b.starts_with(" V1 ........... 0 (Kts)\r\n"));
}

TEST_F(TakeoffGoRunTest, ProposedWeightBelowEveryLimitIsNotLimited) {
  const TakeoffGoOutput out = Go([] {
    PerformanceState &s = State();
    s.TOWLimitLb[1] = 32000;
    s.TOWLimitLb[2] = 33000;
    s.TOWLimitLb[3] = 34000;
    s.TOWLimitLb[4] = 35650;
    // ProposedWeightLb was filled from box 13 before the driver was called; leaving the weight
    // there stands for a result no limit has reduced.
    s.GrossWeightLb = s.ProposedWeightLb;
  });
  EXPECT_EQ(out.warning, "Weight Not Limited!");
  EXPECT_TRUE(out.warning_green);
  EXPECT_FALSE(out.output_a_red);
  EXPECT_TRUE(out.output_a.starts_with("Max TOW Allowed ........ 30000 (lb)\r\n"));
}

// Leaving the chart is not an input fault: faulted stays false, and both outputs say that there is
// no data. The first one also carries the tail number and notice that ResetForGo put in the state.
TEST_F(TakeoffGoRunTest, OffTheChart) {
  const TakeoffGoOutput out = Go([] { State().OffChart = -1; });
  EXPECT_FALSE(out.faulted);
  EXPECT_EQ(out.warning, "Off the Takeoff Chart!");
  EXPECT_FALSE(out.warning_green);
  EXPECT_EQ(out.output_a,
            "TAKEOFF - 1, For  ZR-001   \r\n\xC2\xA9 2026 Kelvane\r\n\r\n    No Data!");
  EXPECT_EQ(out.output_b, "\r\n    No Data!");
  EXPECT_EQ(OffChartOutputA(), out.output_a);
  EXPECT_EQ(State().TakeoffOutputA, out.output_a);
  EXPECT_EQ(State().TakeoffOutputB, out.output_b);
}

// TakeoffGo catches the exception and reports it through its flags, without the red output of an
// input fault. The stored texts are emptied, and pressure altitude and temperature return to the 0
// ft and 15 °C of the inputs, not the values the driver had reached.
TEST_F(TakeoffGoRunTest, ArithmeticFaultWritesNoResults) {
  // Gives the clearing something to remove; a state that began empty would prove nothing.
  State().TakeoffOutputA = "earlier result";
  const TakeoffGoOutput out = Go([] {
    State().PressAltFt = 1400; // level-off values in use when the fault came
    State().OATDegC = 12;
    throw ChartArithmeticFault{1000, 3};
  });
  EXPECT_TRUE(out.faulted);
  EXPECT_TRUE(out.arithmetic_fault);
  EXPECT_FALSE(out.output_a_red);
  EXPECT_EQ(out.output_a, "");
  EXPECT_EQ(out.output_b, "");
  EXPECT_EQ(out.warning, "");
  EXPECT_EQ(State().TakeoffOutputA, "");
  EXPECT_EQ(State().TakeoffOutputB, "");
  EXPECT_EQ(State().PressAltFt, 0);
  EXPECT_EQ(State().OATDegC, 15);
}

} // namespace
} // namespace zarn
