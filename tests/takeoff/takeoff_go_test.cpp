/*
 * These tests drive TakeoffGo from typed box texts to its outputs, with a fake driver in place of
 * the real calculation. The fixture resets the shared state and reloads a valid input set; a test
 * then alters boxes, options or state and calls Go(). Accepted inputs reach the driver through
 * State(), so a test can look there at what the calculation would start from. Refused inputs come
 * back as a fault list and the driver does not run. State outlives a Go() call, so a loop over
 * cases has to call SetUp() before it applies the next change.
 */
#include "takeoff/takeoff_go.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "core/chart.h"
#include "core/performance_state.h"
#include "tests/support/hostile_texts.h"
#include "tests/takeoff/takeoff_go_inputs.h"

namespace zarn {
namespace {

const std::string kHeading = "Please check the following:\r\n";

// A driver standing in for TakeoffCalc: writes what the test chooses.
std::function<void()> g_driver = [] {};
// TakeoffGo accepts a plain function pointer, which a capturing lambda cannot become. Tests put
// the lambda in g_driver and pass this function instead.
void FakeDriver() { g_driver(); }

class TakeoffGoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetForGo();
    // An earlier test's lambda may hold references to its dead locals, so the driver goes back to
    // doing nothing before the next run.
    g_driver = [] {};
    in = ValidTakeoffInput();
  }
  TakeoffGoOutput Go() { return TakeoffGo(in, FakeDriver); }

  TakeoffGoInput in;
};

TEST_F(TakeoffGoTest, ValidInputsRunTheDriverFromTheProposedWeight) {
  double weight_at_driver = 0;
  // Reads the weight while the driver runs, which shows that box 13 was already copied into
  // GrossWeightLb as the starting point.
  g_driver = [&] { weight_at_driver = State().GrossWeightLb; };
  const TakeoffGoOutput out = Go();
  EXPECT_FALSE(out.faulted);
  EXPECT_FALSE(out.output_a_red);
  EXPECT_EQ(weight_at_driver, 30000);
  EXPECT_EQ(State().TakeoffOutputA, out.output_a);
  EXPECT_EQ(State().TakeoffOutputB, out.output_b);
  // Boxes 11 and 12 went in as "0" and come back with these literals, whatever was typed.
  EXPECT_EQ(out.box[11], "txt11");
  EXPECT_EQ(out.box[12], "txt12");
}

TEST_F(TakeoffGoTest, EveryFaultIsListedInOrderUnderOneHeading) {
  in.box[1] = "-10";
  in.box[3] = "1500";
  // A leftover result must not turn a refused run into one with output or a warning.
  State().TOFLFt = 1; // nothing is computed
  const TakeoffGoOutput out = Go();
  EXPECT_TRUE(out.faulted);
  EXPECT_TRUE(out.output_a_red);
  EXPECT_EQ(out.output_a, kHeading + "Field Elevation\r\nRunway Length\r\n");
  EXPECT_EQ(out.output_b, "");
  EXPECT_EQ(out.warning, "");
  EXPECT_EQ(State().TakeoffOutputA, out.output_a);
  EXPECT_EQ(State().TakeoffOutputB, "");
}

// Zeros fill boxes 1 to 10 and are then checked like typed values: runway length 0 is below 2000
// ft, and the altimeter at 0 is below 18. Headings and slope accept 0, so they are missing from
// the list. The blank weight raises no fault because the proposed weight is unticked.
TEST_F(TakeoffGoTest, EmptyBoxesAreFilledButNotTheWeight) {
  for (int i = 1; i <= 13; ++i)
    in.box[i] = "";
  in.use_proposed_weight = false;
  const TakeoffGoOutput out = Go();
  for (int i = 1; i <= 10; ++i)
    EXPECT_EQ(out.box[i], "0") << "box " << i;
  EXPECT_EQ(out.box[13], "");
  // An altimeter of 0 puts the field at 29920 ft.
  EXPECT_EQ(out.output_a, kHeading +
                              "Altimeter Setting\r\nPressure Altitude\r\nAbove 14,000 ft!\r\n"
                              "Runway Length\r\nTemperature Too High\r\n");
}

struct Case {
  const char *name;
  std::function<void(TakeoffGoInput &)> change;
  std::string faults; // "" when accepted
};

TEST_F(TakeoffGoTest, InputChecks) {
  // These helpers return a change to be applied later, after SetUp(), because some of them write
  // State() as well as the input.
  const auto box = [](int i, const char *text) {
    return [=](TakeoffGoInput &in) { in.box[i] = text; };
  };
  // Mode 1 makes boxes 9 and 10 a climb gradient and an altitude.
  const auto sid = [](const char *gradient, const char *altitude) {
    return [=](TakeoffGoInput &in) {
      State().ObsSIDMode = 1;
      in.box[9] = gradient;
      in.box[10] = altitude;
    };
  };
  // Mode 2 reads the same two boxes as an obstacle's height and distance.
  const auto obstacle = [](const char *height, const char *distance) {
    return [=](TakeoffGoInput &in) {
      State().ObsSIDMode = 2;
      in.box[9] = height;
      in.box[10] = distance;
    };
  };
  const auto anti_ice_at = [](const char *temp) {
    return [=](TakeoffGoInput &in) {
      in.eai_on = true;
      in.box[6] = temp;
    };
  };
  // Most limits are tried on both sides, such as 21000 accepted and 20999 refused. Temperature has
  // two independent checks: 55 is within the box's own range but too hot for sea level, giving one
  // entry, while 56 breaks both and gives two.
  const Case cases[] = {
      {"altimeter in hPa", box(5, "1013"), ""},
      {"altimeter with a point above 1700", box(5, "2992.5"), "Altimeter Setting\r\n"},
      {"altimeter below 18", box(5, "17.9"), "Altimeter Setting\r\n"},
      {"pressure altitude above 14000", box(1, "14500"),
       "Pressure Altitude\r\nAbove 14,000 ft!\r\n"},
      {"runway heading 361", box(2, "361"), "Runway Heading\r\n"},
      {"wind direction 360.5", box(7, "360.5"), "Wind Direction\r\n"},
      {"tailwind of exactly 10 kt",
       [](TakeoffGoInput &in) {
         // Wind from 180 on runway 360 is straight from behind, so the whole speed counts as
         // tailwind: 10 kt is the last accepted value and 11 kt is refused.
         in.box[7] = "180";
         in.box[8] = "10";
       },
       ""},
      {"tailwind of 11 kt",
       [](TakeoffGoInput &in) {
         in.box[7] = "180";
         in.box[8] = "11";
       },
       "10 Kts of Tailwind Exceeded!\r\n"},
      {"runway 2000 ft", box(3, "2000"), ""},
      {"runway 18001 ft", box(3, "18001"), "Runway Length\r\n"},
      {"slope -2", box(4, "-2"), ""},
      {"slope 2.1", box(4, "2.1"), "Runway Slope\r\n"},
      {"temperature -45", box(6, "-45"), ""},
      {"temperature 55 at sea level", box(6, "55"), "Temperature Too High\r\n"},
      {"temperature 56", box(6, "56"), "Temperature\r\nTemperature Too High\r\n"},
      {"temperature -46", box(6, "-46"), "Temperature\r\n"},
      {"anti-ice on at 10", anti_ice_at("10"), ""},
      {"anti-ice on at 10.5", anti_ice_at("10.5"), "Temp > 10 Deg. With Anti-Ice On!\r\n"},
      {"SID gradient 1094", sid("1094", "3000"), ""},
      {"SID gradient 1095", sid("1095", "3000"), "SID Gradient\r\n"},
      {"SID gradient 0", sid("0", "3000"), "SID Gradient\r\n"},
      {"SID gradient negative", sid("-200", "3000"), "SID Gradient\r\n"},
      {"SID altitude at the field", sid("300", "0"), ""},
      {"SID altitude below the field", sid("300", "-1"), "SID Altitude\r\n"},
      {"SID altitude above 18000", sid("300", "18001"), "SID Altitude\r\n"},
      {"obstacle", obstacle("200", "9000"), ""},
      {"obstacle height 0", obstacle("0", "9000"), "Obstacle Height\r\n"},
      {"obstacle height 18001", obstacle("18001", "9000"), "Obstacle Height\r\n"},
      {"obstacle distance 0", obstacle("200", "0"), "Obstacle Distance\r\n"},
      {"SID boxes unread without a mode", box(9, "-5"), ""},
      {"weight 21000", box(13, "21000"), ""},
      {"weight 35650", box(13, "35650"), ""},
      {"weight 20999", box(13, "20999"), "Weight\r\n"},
      {"weight 35651", box(13, "35651"), "Weight\r\n"},
      {"weight unchecked when unticked",
       [](TakeoffGoInput &in) {
         in.use_proposed_weight = false;
         in.box[13] = "99999";
       },
       ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Has to come before the change: it replaces both the state and the input, and would wipe out
    // a mode set by the case.
    SetUp();
    c.change(in);
    const TakeoffGoOutput out = Go();
    EXPECT_EQ(out.faulted, !c.faults.empty());
    // An accepted run puts results rather than faults in output_a, so the text is compared for
    // refused cases only.
    if (!c.faults.empty()) {
      EXPECT_EQ(out.output_a, kHeading + c.faults);
    }
  }
}

// Digits beyond the range of a double, either sign, are a fault of their box
// (read as 0 they would pass every check).
TEST_F(TakeoffGoTest, DigitsBeyondADoubleAreAFaultOfTheirBox) {
  // 400 nines are far above the largest double, about 1.8e308.
  const std::string huge(400, '9');
  const struct {
    int box, mode; // mode: ObsSIDMode for boxes 9 and 10
    const char *entry;
  } cases[] = {
      {1, 0, "Field Elevation"}, {2, 0, "Runway Heading"},    {3, 0, "Runway Length"},
      {4, 0, "Runway Slope"},    {5, 0, "Altimeter Setting"}, {6, 0, "Temperature"},
      {7, 0, "Wind Direction"},  {8, 0, "Wind Speed"},        {9, 1, "SID Gradient"},
      {10, 1, "SID Altitude"},   {9, 2, "Obstacle Height"},   {10, 2, "Obstacle Distance"},
      {13, 0, "Weight"},
  };
  for (const auto &c : cases)
    for (const std::string &text : {huge, "-" + huge, huge + ".5"}) {
      SCOPED_TRACE(std::string(c.entry) + (text[0] == '-' ? " negative" : ""));
      SetUp();
      bool ran = false;
      g_driver = [&] { ran = true; };
      // The mode decides whether boxes 9 and 10 are checked at all, and under which name a fault
      // is listed.
      State().ObsSIDMode = c.mode;
      in.box[c.box] = text;
      const TakeoffGoOutput out = Go();
      EXPECT_TRUE(out.faulted);
      EXPECT_FALSE(ran);
      // The line breaks on both sides demand a whole entry, so "Temperature" cannot be satisfied
      // by "Temperature Too High". A search is used because the same box may cause further
      // entries.
      EXPECT_NE(out.output_a.find(std::string("\r\n") + c.entry + "\r\n"), std::string::npos)
          << out.output_a;
    }
}

// A whole number too large for hPa gets its point after the second digit: 2992 becomes 29.92.
// 30125 becomes 30.12, not 30.13, and the stored value agrees with the text shown. 1013 is left as
// hPa.
TEST_F(TakeoffGoTest, AltimeterTypedWithoutItsPoint) {
  const struct {
    const char *typed, *shown;
    double inhg;
  } cases[] = {{"30125", "30.12", 30.12}, {"2992", "29.92", 29.92}, {"1013", "1013", 1013}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    SetUp();
    in.box[5] = c.typed;
    const TakeoffGoOutput out = Go();
    EXPECT_FALSE(out.faulted);
    EXPECT_EQ(out.box[5], c.shown);
    EXPECT_EQ(State().AltimeterSetting, c.inhg);
  }
}

// The wind blows straight down runway 360, so all 30 kt are headwind; the state and the printed
// line both carry the capped 20.
TEST_F(TakeoffGoTest, WindIsCappedAt20KtHeadwind) {
  in.box[8] = "30";
  const TakeoffGoOutput out = Go();
  EXPECT_EQ(State().HeadwindKt, 20);
  EXPECT_NE(out.output_a.find("\r\n20 Kts Headwind\r\n"), std::string::npos);
}

// The floor is ISA minus 15, here 15 - 15 = 0, so the calculation uses 0 while the box and
// Temperature[1] keep the typed -20.
TEST_F(TakeoffGoTest, ColdTemperatureIsUsedAtIsaMinus15) {
  in.box[6] = "-20";
  const TakeoffGoOutput out = Go();
  EXPECT_FALSE(out.faulted);
  EXPECT_EQ(out.box[6], "-20");
  EXPECT_EQ(State().Temperature[1], -20);
  EXPECT_EQ(State().OATDegC, 0); // ISA at sea level is 15
}

// Box 13 still holds 30000 but is ignored: the driver starts from 21000, the lowest weight that
// box accepts.
TEST_F(TakeoffGoTest, NoProposedWeight) {
  in.use_proposed_weight = false;
  double weight_at_driver = 0;
  g_driver = [&] { weight_at_driver = State().GrossWeightLb; };
  Go();
  EXPECT_EQ(weight_at_driver, 21000);
  EXPECT_EQ(State().ProposedWeightLb, 0);
  EXPECT_EQ(State().UseProposedWeight, 0);
}

TEST_F(TakeoffGoTest, SidBecomesAnObstacle) {
  State().ObsSIDMode = 1;
  in.box[1] = "1000";
  in.box[9] = "400";
  in.box[10] = "3000";
  Go();
  EXPECT_EQ(State().ObstacleHeightFt, 2000);
  EXPECT_DOUBLE_EQ(State().ObstacleDistanceFt, 2000 * 6076.115 / 400);
  // At the field elevation the obstacle has no height.
  SetUp();
  // SetUp() cleared the mode, so it is set again before boxes 9 and 10 can count.
  State().ObsSIDMode = 1;
  in.box[9] = "400";
  in.box[10] = "0";
  Go();
  EXPECT_EQ(State().ObstacleHeightFt, 0);
}

// At 29.92 the pressure altitude equals the field elevation, so 10001 is just over the limit. This
// message stands in place of the usual heading, and later faults such as the weight are appended
// straight to it.
TEST_F(TakeoffGoTest, ContaminatedRunwayAbove10000FtHasNoHeading) {
  State().TakeoffRunwayCondition = 2;
  in.box[1] = "10001";
  TakeoffGoOutput out = Go();
  const std::string contaminated =
      "Contaminated Runway:\r\nNo Data For Pressure Altitudes Greater Than 10000 ft!\r\n";
  EXPECT_EQ(out.output_a, contaminated);
  EXPECT_TRUE(out.faulted);
  in.box[13] = "20000";
  out = Go();
  EXPECT_EQ(out.output_a, contaminated + "Weight\r\n");
  // Wet is not contaminated; at 10000 ft the contaminated charts still hold.
  State().TakeoffRunwayCondition = 1;
  in.box[13] = "30000";
  EXPECT_FALSE(Go().faulted);
  State().TakeoffRunwayCondition = 4;
  in.box[1] = "10000";
  EXPECT_FALSE(Go().faulted);
}

TEST_F(TakeoffGoTest, RunUsesTheTakeoffListsCondition) {
  State().RunwayCondition = 3; // left by a settings load from the landing list
  State().TakeoffRunwayCondition = 1;
  // Starts at a value neither run should produce, so a driver that was not called fails the check.
  int at_driver = -9;
  g_driver = [&] { at_driver = State().RunwayCondition; };
  Go();
  EXPECT_EQ(at_driver, 1);
  State().TakeoffRunwayCondition = -1; // a list without a selection runs dry
  Go();
  EXPECT_EQ(at_driver, 0);
}

TEST_F(TakeoffGoTest, OptionsAreCopied) {
  in.flaps = 2;
  in.eai_on = in.tr_operative = in.ab_operative = true;
  // The default 15 °C would be refused with anti-ice on, where 10 is the limit.
  in.box[6] = "5";
  Go();
  const PerformanceState &s = State();
  EXPECT_EQ(s.FlapIndex, 2);
  EXPECT_EQ(s.EAIOn, 1);
  // SDIOn and ASKOperative have no option set here and must stay 0 beside their neighbours.
  EXPECT_EQ(s.SDIOn, 0);
  EXPECT_EQ(s.TROperative, 1);
  EXPECT_EQ(s.ASKOperative, 0);
  EXPECT_EQ(s.ABOperative, 1);
  EXPECT_EQ(s.TakeoffEAIOn, 1);
  EXPECT_EQ(s.TakeoffTROperative, 1);
  EXPECT_EQ(s.TakeoffABOperative, 1);
}

} // namespace
} // namespace zarn

namespace zarn {
namespace {

// Every hostile text in every box, in each climb-requirement mode: "Go"
// either lists a fault or runs the calculation on finite inputs only.
TEST_F(TakeoffGoTest, HostileBoxTextsAreRefusedOrRunOnFiniteInputs) {
  for (int mode = 0; mode <= 2; ++mode)
    for (const std::string &text : test::HostileTexts())
      for (int box = 1; box <= 13; ++box) {
        SetUp();
        State().ObsSIDMode = mode;
        in.box[box] = text;
        bool ran = false, finite = true;
        // Installed after SetUp(), which would otherwise put the empty driver back. If the driver
        // does not run, finite stays true and only the fault check below matters.
        g_driver = [&] {
          ran = true;
          const PerformanceState &s = State();
          for (double v :
               {s.PressAltFt, s.OATDegC, s.ISATempDegC, s.RunwayLengthFt, s.RunwaySlopePct,
                s.HeadwindKt, s.GrossWeightLb, s.ProposedWeightLb, s.FieldElevationFt,
                s.ObstacleHeightFt, s.ObstacleDistanceFt, s.SIDGradientFtPerNm, s.SIDAltitudeFt})
            finite = finite && std::isfinite(v);
        };
        const TakeoffGoOutput out = Go();
        // Exactly one of the two must hold: a fault without a run, or a run without a fault.
        ASSERT_NE(out.faulted, ran) << "mode " << mode << " box " << box;
        ASSERT_TRUE(finite) << "mode " << mode << " box " << box << ": " << text.substr(0, 20);
      }
}

} // namespace
} // namespace zarn
