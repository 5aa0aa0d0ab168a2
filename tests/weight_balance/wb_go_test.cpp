/*
 * Tests what pressing "Go" does, from the texts in the window's boxes to the texts, colours,
 * messages, focus and chart that come back. Station counts and arms come from the global state,
 * while loads, fuel and the operating weight come from the boxes, so the fixture fills both. WBGo
 * checks the texts, computes into the global state and describes the window in its output; a
 * refused request carries one message and leaves the earlier results in place. The last tests
 * cover filling and clearing the boxes and feed difficult texts to each kind of box.
 */
#include "weight_balance/wb_go.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/performance_state.h"
#include "tests/support/hostile_texts.h"
#include "weight_balance/wb_calc.h"

namespace zarn {

namespace {

/// Two seats at 300 and 330 in, one baggage area at 500 in; the window holds
/// BOW 20000 lb at 420 in, two seats of 170 lb, no baggage and fuel 5000,
/// taxi 200, burned 3000 lb.
class WBGoTest : public ::testing::Test {
protected:
  // Some tests also call this by hand between table rows. It resets the whole state but only the
  // boxes and names assigned here, so a row that changes another box would leak into the next one.
  void SetUp() override {
    ResetState();
    PerformanceState &s = State();
    s.NumSeats = 2;
    s.SeatArmIn[1] = 300;
    s.SeatArmIn[2] = 330;
    s.NumBaggAreas = 1;
    s.BaggArmIn[1] = 500;
    in.boxes.TextBOW = "20000";
    in.boxes.TextBOWarm = "420";
    in.boxes.TextSeat1[1] = in.boxes.TextSeat1[2] = "170";
    in.boxes.TextBagg1[1] = "0";
    SetFuel("5000", "200", "3000");
    // The names matter to the tests because messages about a station end with its name, as in
    // "Please Correct Load: Co-Pilot".
    in.seat_names[1] = "Pilot";
    in.seat_names[2] = "Co-Pilot";
    in.bagg_names[1] = "Front";
  }
  void SetFuel(const char *initial, const char *taxi, const char *burned) {
    in.boxes.TextFuel1 = initial;
    in.boxes.TextFuel2 = taxi;
    in.boxes.TextFuel3 = burned;
  }
  // The input lasts for the whole test body, so a change made for one WBGo call is still there for
  // the next.
  WBGoInput in;
};

} // namespace

TEST_F(WBGoTest, LightLoadingComputesShowsAndFlagsTheForwardCGs) {
  const WBGoOutput out = WBGo(in);
  ASSERT_TRUE(out.completed);
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(out.TextZFW, "20340");
  EXPECT_EQ(out.TextTOW, "25140");
  EXPECT_EQ(out.TextLndW, "22140");
  EXPECT_EQ(out.TextTrim20, "-6.6");
  EXPECT_EQ(out.TextTrim12, "-5.6");
  EXPECT_EQ(out.TextTrim0, "-4.7");
  // Landing (21.8) and zero-fuel (21.4 %MAC) CGs lie forward of 22 %MAC.
  EXPECT_TRUE(out.warning_visible);
  // Findings on the takeoff, landing and zero-fuel CGs show only as red legends and the warning;
  // messages stays empty even though two CGs are out of limits.
  EXPECT_TRUE(out.colours_set);
  EXPECT_TRUE(out.red.LabelLegend2);
  EXPECT_TRUE(out.red.LabelLegend3);
  EXPECT_FALSE(out.red.LabelLegend1);
  EXPECT_FALSE(out.red.TextTOW || out.red.TextLndW || out.red.TextZFW);
  EXPECT_EQ(out.focus, WBFocus::Seat);
  EXPECT_EQ(out.focus_index, 1);

  const PerformanceState &s = State();
  // WBGo leaves the CGs in the state rounded to one decimal, so 21.39 is now exactly 21.4 and can
  // be compared with EXPECT_EQ.
  EXPECT_EQ(s.ZFWCGPctMAC, 21.4);
  EXPECT_EQ(s.RampCGPctMAC, 23.5);
  EXPECT_EQ(s.TOWCGPctMAC, 23.7);
  EXPECT_EQ(s.LDWCGPctMAC, 21.8);
  EXPECT_EQ(s.TOWFwdLimitPctMAC, 22);
  EXPECT_EQ(s.TOWLb, 25140);
  EXPECT_EQ(s.FuelBurnedLb, 3000);
  EXPECT_EQ(s.SeatsTotalLb, 340);
  // The fuel lines add the 340 lb of load to the fuel aboard at each stage: 5000 lb on the ramp,
  // 4800 lb after taxi and 1800 lb after landing.
  EXPECT_EQ(s.WBSummaryText, "Total Weight in Seats and Baggage:\r\n"
                             "\r\n"
                             "    Seats:            340 lb.\r\n"
                             "    Baggage:           0 lb.\r\n"
                             "    Seats + Baggage:  340 lb.\r\n"
                             "    Seats + Baggage + Ramp Fuel:     5340 lb.\r\n"
                             "    Seats + Baggage + T.O. Fuel:     5140 lb.\r\n"
                             "    Seats + Baggage + Lnd. Fuel:     2140 lb.");

  ASSERT_TRUE(out.chart.has_value());
  EXPECT_EQ(out.chart->LabelLegend1.caption, "Takoff Weight        23.7 %MAC        (22 , 40)");
  EXPECT_EQ(out.chart->LabelLegend2.caption, "Landing Weight      21.8 %MAC        (22 , 40)");
  EXPECT_EQ(out.chart->LabelLegend3.caption, "Zero Fuel Weight    21.4 %MAC        (22 , 40)");
}

TEST_F(WBGoTest, FuelChecks) {
  const struct {
    const char *name, *initial, *taxi, *burned;
    const char *message; // nullptr: the request goes through
    WBFocus focus;
  } cases[] = {
      {"all zero, as after Clear All Data", "0", "0", "0", kWBFuelBurned, WBFocus::Fuel2},
      {"most initial fuel", "15010", "200", "3000", nullptr, WBFocus::Seat},
      {"initial fuel above the most", "15010.5", "200", "3000", kWBFuelAmount, WBFocus::Fuel1},
      {"negative initial fuel", "-5", "0", "0", kWBFuelAmount, WBFocus::Fuel1},
      {"taxi fuel above initial fuel", "100", "200", "0", kWBFuelBurned, WBFocus::Fuel2},
      {"negative taxi fuel", "5000", "-5", "0", kWBTaxiFuel, WBFocus::Fuel2},
      {"no taxi fuel", "5000", "0", "100", kWBFuelBurned, WBFocus::Fuel2},
      {"burned more than there is", "5000", "200", "4801", kWBFuelBurned, WBFocus::Fuel2},
      {"lands with no fuel", "5000", "200", "4800", nullptr, WBFocus::Seat},
      {"empty fuel-burned box", "5000", "200", "", nullptr, WBFocus::Seat},
      {"negative fuel burned", "5000", "200", "-500", kWBFuelBurned, WBFocus::Fuel3},
      {"text after the number", "5000 lb", "200", "3000", nullptr, WBFocus::Seat},
  };
  // The checks have an order: -5 lb of initial fuel with no taxi fuel reports the initial fuel,
  // although the taxi fuel would be refused too. Burning more than the 4800 lb left after taxi
  // puts the focus on the taxi box, while a negative burn puts it on the burned box. Fuel texts
  // are read leniently, so "5000 lb" and an empty burned box pass.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SetFuel(c.initial, c.taxi, c.burned);
    // An earlier row that went through has left its fuel lines in the summary; clearing them ties
    // the search for "Fuel" below to this request.
    State().WBSummaryText.clear();
    const WBGoOutput out = WBGo(in);
    EXPECT_EQ(out.completed, c.message == nullptr);
    if (c.message) {
      ASSERT_EQ(out.messages.size(), 1u);
      EXPECT_EQ(out.messages[0], c.message);
      EXPECT_FALSE(out.chart.has_value());
      // Stopped: the summary holds its first five lines only, colours cleared.
      EXPECT_EQ(State().WBSummaryText.find("Fuel"), std::string::npos);
      EXPECT_TRUE(out.colours_set);
      EXPECT_FALSE(out.red.LabelLegend3);
      EXPECT_FALSE(out.warning_visible);
    }
    EXPECT_EQ(out.focus, c.focus);
  }
}

TEST_F(WBGoTest, BOWAndLoadBoxes) {
  const struct {
    const char *name, *bow, *arm, *seat2, *bagg1;
    const char *message;
    WBFocus focus;
    int index;
    bool colours_set;
  } cases[] = {
      {"empty BOW", "", "420", "170", "0", kWBCheckBOW, WBFocus::None, 0, false},
      {"empty BOW arm", "20000", "", "170", "0", kWBCheckBOWArm, WBFocus::None, 0, false},
      {"BOW not a number", "20:00", "420", "170", "0", kWBCheckBOW, WBFocus::None, 0, true},
      {"BOW arm not a number", "20000", "4;20", "170", "0", kWBCheckBOWArm, WBFocus::None, 0, true},
      {"seat load not a number", "20000", "420", "17;0", "0", "Please Correct Load: Co-Pilot",
       WBFocus::Seat, 2, true},
      {"baggage load not a number", "20000", "420", "170", "1.2.3", "Please Correct Load: Front",
       WBFocus::Bagg, 1, true},
      {"nothing aboard", "0", "420", "0", "0", kWBZeroFuelWeight, WBFocus::Seat, 1, true},
      {"negative operating weight", "-400", "420", "170", "0", kWBZeroFuelWeight, WBFocus::Seat, 1,
       true},
  };
  // An empty BOW or arm box stops the request before the colours are touched, while a malformed
  // text stops it after they are cleared; colours_set tells the two apart. A BOW of -400 lb with
  // 340 lb in the seats gives -60 lb, refused like a weight of zero.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    in.boxes.TextBOW = c.bow;
    in.boxes.TextBOWarm = c.arm;
    // Only the "nothing aboard" row has a BOW of "0", and it needs seat 1 empty as well to reach a
    // weight of zero. The std::string makes this a comparison of texts rather than of pointers.
    in.boxes.TextSeat1[1] = c.bow == std::string("0") ? "0" : "170";
    in.boxes.TextSeat1[2] = c.seat2;
    in.boxes.TextBagg1[1] = c.bagg1;
    // A marker value: a request refused at any of these checks must not overwrite the last CG.
    State().ZFWCGPctMAC = 41.0;
    const WBGoOutput out = WBGo(in);
    EXPECT_FALSE(out.completed);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0], c.message);
    EXPECT_EQ(out.focus, c.focus);
    EXPECT_EQ(out.focus_index, c.index);
    EXPECT_EQ(out.colours_set, c.colours_set);
    EXPECT_EQ(State().ZFWCGPctMAC, 41.0); // nothing computed
  }
  // An empty BOW or arm box is set to "0".
  in.boxes.TextBOW = "";
  // The corrected text is read from the boxes in the output, which are what the window is to show
  // afterwards.
  EXPECT_EQ(WBGo(in).boxes.TextBOW, "0");
  in.boxes.TextBOW = "20000";
  in.boxes.TextBOWarm = "";
  EXPECT_EQ(WBGo(in).boxes.TextBOWarm, "0");
}

// Huge but finite loads and arms would make moments, CGs or trims infinite
// (shown as "0"): "Go" stops at the station or result at fault instead, and
// the results of the last loading stay.
TEST_F(WBGoTest, LoadingBeyondTheRangeOfADoubleStopsAtItsCause) {
  // Writes a number out in full, as digits("1", 306) for 1e306. At 420 in that BOW has a moment of
  // 4.2e308, above the largest double of about 1.8e308, though the weight itself is finite.
  const auto digits = [](const char *lead, int zeros) { return lead + std::string(zeros, '0'); };
  const struct {
    const char *name;
    std::function<void(WBGoInput &)> change;
    std::string message;
    WBFocus focus;
    int index;
  } cases[] = {
      {"BOW", [&](WBGoInput &x) { x.boxes.TextBOW = digits("1", 306); }, kWBCheckBOW, WBFocus::None,
       0},
      {"BOW arm", [&](WBGoInput &x) { x.boxes.TextBOWarm = digits("1", 306); }, kWBCheckBOWArm,
       WBFocus::None, 0},
      {"seat arm", [](WBGoInput &) { State().SeatArmIn[2] = 1e307; },
       std::string(kWBCorrectArm) + "Co-Pilot", WBFocus::Seat, 2},
      {"seat load", [&](WBGoInput &x) { x.boxes.TextSeat1[1] = digits("1", 307); },
       std::string(kWBCorrectLoad) + "Pilot", WBFocus::Seat, 1},
      {"unnamed baggage load",
       [&](WBGoInput &x) {
         x.boxes.TextBagg1[1] = digits("1", 307);
         x.bagg_names[1] = "";
       },
       std::string(kWBCorrectLoad) + "Baggage 1", WBFocus::Bagg, 1},
      {"weights summed",
       [&](WBGoInput &x) {
         // Tiny arms keep each moment finite, so only the sum of the weights overflows: 1e308 +
         // 1e308, noticed at the second seat.
         State().SeatArmIn[1] = State().SeatArmIn[2] = 0.001;
         x.boxes.TextSeat1[1] = x.boxes.TextSeat1[2] = digits("1", 308);
       },
       std::string(kWBCorrectLoad) + "Co-Pilot", WBFocus::Seat, 2},
      {"seats and baggage summed",
       [&](WBGoInput &x) {
         State().SeatArmIn[1] = State().BaggArmIn[1] = 0.001;
         // The BOW of -1.5e308 lb cancels the seat load, so the zero-fuel weight stays finite at
         // about 1.5e308. Only the total of seats and baggage, 3e308, overflows, and no single
         // station is to blame.
         x.boxes.TextBOW = digits("-15", 307);
         x.boxes.TextBOWarm = "0.000001";
         x.boxes.TextSeat1[1] = x.boxes.TextBagg1[1] = digits("15", 307);
       },
       std::string(kWBCorrectLoading) + "Seats + Baggage", WBFocus::Seat, 1},
      {"zero-fuel CG",
       [&](WBGoInput &x) {
         // Weight and moment are both finite here, 2 lb and about 1e308 lb-in, so the stop comes
         // only at the CG worked out from them.
         State().SeatArmIn[1] = 1e308;
         x.boxes.TextBOW = "1";
         x.boxes.TextSeat1[1] = "1";
         x.boxes.TextSeat1[2] = "0";
       },
       std::string(kWBCorrectLoading) + "Zero Fuel Weight CG", WBFocus::Seat, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Rows change the arms in the state as well as the boxes, and gtest runs SetUp once per test,
    // not once per row.
    SetUp();
    // Stand for the results of an earlier loading; the checks at the end of the row expect them
    // unchanged.
    State().TOWLb = 12345;
    State().TrimFlaps0 = -4.5;
    c.change(in);
    const WBGoOutput out = WBGo(in);
    EXPECT_FALSE(out.completed);
    EXPECT_FALSE(out.chart.has_value());
    EXPECT_EQ(out.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(out.focus, c.focus);
    EXPECT_EQ(out.focus_index, c.index);
    EXPECT_EQ(State().TOWLb, 12345);
    EXPECT_EQ(State().TrimFlaps0, -4.5);
  }
}

TEST_F(WBGoTest, EmptyLoadBoxesOfStationsInUseReadAsZero) {
  PerformanceState &s = State();
  s.NumSeats = 6;
  for (int i = 3; i <= 6; ++i)
    in.boxes.TextSeat1[i] = "170";
  in.boxes.TextSeat1[4] = "";
  // Seat 7 lies just above the count of 6, so its box must stay empty while that of seat 4 becomes
  // "0".
  in.boxes.TextSeat1[7] = ""; // not in use: left alone
  in.boxes.TextBagg1[1] = "";
  const WBGoOutput out = WBGo(in);
  ASSERT_TRUE(out.completed);
  EXPECT_EQ(out.boxes.TextSeat1[4], "0");
  EXPECT_EQ(out.boxes.TextSeat1[7], "");
  EXPECT_EQ(out.boxes.TextBagg1[1], "0");
  EXPECT_EQ(s.SeatLoadLb[4], 0);
  // Six seats are in use, but the empty box of seat 4 adds nothing, which leaves five loads of 170
  // lb.
  EXPECT_EQ(s.SeatsTotalLb, 5 * 170);
}

TEST_F(WBGoTest, WeightLimitsCompareUnroundedWeights) {
  // Takeoff weight 35650.4 lb shows "35650" in red; 35650.0 lb is within.
  SetFuel("14000", "100", "6000");
  in.boxes.TextBOWarm = "430";
  // 21410.4 + 340 + 14000 - 100 = 35650.4 lb. The box shows the same "35650" for this weight and
  // for the one within the limit, so the colour has to come from the unrounded value.
  in.boxes.TextBOW = "21410.4";
  WBGoOutput out = WBGo(in);
  ASSERT_TRUE(out.completed);
  EXPECT_EQ(out.TextTOW, "35650");
  EXPECT_TRUE(out.red.TextTOW);
  EXPECT_TRUE(out.warning_visible);
  EXPECT_TRUE(out.messages.empty());
  in.boxes.TextBOW = "21410";
  out = WBGo(in);
  EXPECT_EQ(out.TextTOW, "35650");
  EXPECT_FALSE(out.red.TextTOW);
  EXPECT_FALSE(out.warning_visible);

  // Zero-fuel weight 24000.5 lb alone over its maximum.
  SetFuel("5000", "200", "3000");
  in.boxes.TextBOW = "23660.5";
  // The arm is moved along with the BOW to keep every CG within its limits, so that the zero-fuel
  // weight is the only finding.
  in.boxes.TextBOWarm = "425";
  out = WBGo(in);
  // 23660.5 + 340 = 24000.5 lb, and the half is shown rounded up.
  EXPECT_EQ(out.TextZFW, "24001");
  EXPECT_TRUE(out.red.TextZFW);
  EXPECT_TRUE(out.warning_visible);
  EXPECT_FALSE(out.red.TextTOW || out.red.TextLndW || out.red.LabelLegend1 ||
               out.red.LabelLegend2 || out.red.LabelLegend3);
}

TEST_F(WBGoTest, RampFindingsAreMessagesInOrder) {
  // Heavy forward seats and full fuel: over the ramp weight with its CG forward.
  in.boxes.TextSeat1[1] = in.boxes.TextSeat1[2] = "2000";
  // The ramp weight is 24000 + 15010 = 39010 lb. Ramp findings are reported as messages but do not
  // stop the request: it still completes, with the weight named before the CG.
  SetFuel("15010", "200", "3000");
  const WBGoOutput out = WBGo(in);
  ASSERT_TRUE(out.completed);
  ASSERT_EQ(out.messages.size(), 2u);
  EXPECT_EQ(out.messages[0], kWBMaxRampWeight);
  EXPECT_EQ(out.messages[1], kWBRampCG);
  EXPECT_TRUE(out.warning_visible);
}

TEST_F(WBGoTest, TakeoffCGAgainstTheAftLimitAfterRounding) {
  // No seat load: BOW 20000 lb and 4800 lb of takeoff fuel; the BOW arm is
  // chosen to put the takeoff CG at the wanted %MAC.
  in.boxes.TextSeat1[1] = in.boxes.TextSeat1[2] = "0";
  const struct {
    double tow_cg;
    bool red;
    const char *trim12;
  } cases[] = {{39.96, false, "-2"}, {40.06, true, "-2"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.tow_cg);
    const double tow_arm = kMACLeadingEdgeIn + c.tow_cg * kMACLengthIn / 100;
    // Solves the moment balance for the BOW arm: the takeoff moment, 24800 lb at the wanted arm,
    // less the moment of 4800 lb of fuel, is what the 20000 lb must supply.
    const double bow_arm = (tow_arm * 24800 - FuelMoment(4800)) / 20000;
    in.boxes.TextBOWarm = NumberText(bow_arm);
    const WBGoOutput out = WBGo(in);
    ASSERT_TRUE(out.completed);
    // The limit is compared after rounding: 39.96 becomes 40.0, which is still within 40, while
    // 40.06 becomes 40.1 and turns the legend red. The trim of -2.0 is shown without its decimal.
    EXPECT_EQ(State().TOWCGPctMAC, R1(c.tow_cg));
    EXPECT_EQ(out.red.LabelLegend1, c.red);
    EXPECT_EQ(out.TextTrim12, c.trim12);
  }
}

TEST_F(WBGoTest, FillSeatsAndClearAllData) {
  PerformanceState &s = State();
  s.NumSeats = 8;
  // Seat 9 is above the count of 8, so neither filling nor clearing may touch its text.
  in.boxes.TextSeat1[9] = "77";
  FillSeats170(in.boxes);
  for (int i = 1; i <= 8; ++i)
    EXPECT_EQ(in.boxes.TextSeat1[i], "170") << i;
  EXPECT_EQ(in.boxes.TextSeat1[9], "77");

  s.TOWCGPctMAC = 23.7;
  const CGWeightLines g = WBClearAll(in.boxes, CGChartFrame{});
  for (int i = 1; i <= 8; ++i)
    EXPECT_EQ(in.boxes.TextSeat1[i], "0") << i;
  EXPECT_EQ(in.boxes.TextSeat1[9], "77");
  EXPECT_EQ(in.boxes.TextBagg1[1], "0");
  // Joined together, the three boxes read "000" when each holds "0".
  EXPECT_EQ(in.boxes.TextFuel1 + in.boxes.TextFuel2 + in.boxes.TextFuel3, "000");
  // Clearing stores 41.0 %MAC, which lies beyond the aft limit of 40, and the chart caption shows
  // a dash in place of a CG.
  EXPECT_EQ(s.TOWCGPctMAC, 41.0);
  EXPECT_EQ(s.LDWLb, s.MaxLandingWeightLb);
  EXPECT_EQ(g.TOWpercMAC, 41.0);
  EXPECT_EQ(g.LabelLegend1.caption, "Takoff Weight" + std::string(10, ' ') + " - " + " %MAC");

  // The next "Go" stops at the taxi fuel.
  const WBGoOutput out = WBGo(in);
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0], kWBFuelBurned);
  EXPECT_EQ(out.focus, WBFocus::Fuel2);
}

} // namespace zarn

namespace zarn {

// Every hostile text in every box of the loading: "Go" either refuses it
// with a message or computes results that are all finite.
TEST_F(WBGoTest, HostileBoxTextsAreRefusedOrGiveFiniteResults) {
  const std::function<std::string &(WBGoInput &)> boxes[] = {
      [](WBGoInput &x) -> std::string & { return x.boxes.TextBOW; },
      [](WBGoInput &x) -> std::string & { return x.boxes.TextBOWarm; },
      [](WBGoInput &x) -> std::string & { return x.boxes.TextSeat1[1]; },
      [](WBGoInput &x) -> std::string & { return x.boxes.TextSeat1[2]; },
      [](WBGoInput &x) -> std::string & { return x.boxes.TextBagg1[1]; },
      [](WBGoInput &x) -> std::string & { return x.boxes.TextFuel1; },
      [](WBGoInput &x) -> std::string & { return x.boxes.TextFuel2; },
      [](WBGoInput &x) -> std::string & { return x.boxes.TextFuel3; },
  };
  for (const std::string &text : test::HostileTexts())
    for (const auto &box : boxes) {
      // Puts back the box that the previous round overwrote, so that each round tests one
      // difficult text in an otherwise valid loading.
      SetUp();
      box(in) = text;
      const WBGoOutput out = WBGo(in);
      const PerformanceState &s = State();
      // A message alone does not mean a refusal, because ramp findings also come as messages.
      // Those go with a visible warning, whereas a refused request has a message and no warning,
      // so exactly one side of this comparison may be true.
      ASSERT_NE(out.completed, !out.messages.empty() && !out.warning_visible)
          << "box " << (&box - boxes) << ": " << text.substr(0, 20);
      if (!out.completed)
        continue;
      // An infinity or NaN that slipped through a completed request would show up in one of these
      // weights, CGs, trims or totals.
      for (double v : {s.ZFWLb, s.RampWeightLb, s.TOWLb, s.LDWLb, s.ZFWCGPctMAC, s.RampCGPctMAC,
                       s.TOWCGPctMAC, s.LDWCGPctMAC, s.TrimFlaps20, s.TrimFlaps12, s.TrimFlaps0,
                       s.SeatsTotalLb, s.BaggTotalLb})
        ASSERT_TRUE(std::isfinite(v)) << "box " << (&box - boxes) << ": " << text.substr(0, 20);
    }
}

} // namespace zarn
