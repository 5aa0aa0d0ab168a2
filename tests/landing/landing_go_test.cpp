// The landing "Go" without the window: checks and their order, the working
// set, warnings, the result texts, and whole landings whose texts follow
// from the curves given in full and the charts' telling values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/performance_state.h"
#include "landing/landing_go.h"
#include "tests/support/hostile_texts.h"

namespace zarn {
namespace {

// The heading is expected in the returned output A only; the copy in State().LandingOutputA is
// compared without it.
constexpr const char *kHeader = "(ZR-001) \xC2\xA9 2026 Kelvane\r\n";

// Go() reads both `in` and the global State(), so a test can vary either. Tests that loop over
// cases call SetUp() again to drop the edits of the case before.
class LandingGoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetState();
    State().TailNumber = "ZR-001";
    State().OwnerNotice = "\xC2\xA9 2026 Kelvane";
    // Sea level, ISA, calm, dry, anti-skid operative, 35450 lb on 8000 ft.
    in = LandingGoInput{};
    // Box 0 is unused. Boxes 1 to 9 are elevation, runway heading, runway length, slope,
    // altimeter, temperature, wind direction, wind speed and weight.
    in.box = {"", "0", "90", "8000", "0", "29.92", "15", "0", "0", "35450"};
    in.ask_operative = true;
  }
  LandingGoOutput Go() { return LandingGo(in); }
  LandingGoInput in;
};

using Edit = std::function<void(LandingGoInput &)>;

/// An edit that types `text` into box i.
Edit box(int i, const char *text) {
  // The lambda copies the index and the pointer, not the characters, so `text` has to outlive the
  // edit. The string literals passed here do.
  return [=](LandingGoInput &x) { x.box[static_cast<size_t>(i)] = text; };
}

// Builds the whole expected text, each entry on its own line ended by CR LF, so comparing for
// equality also catches an extra, missing or reordered entry.
std::string Faults(std::initializer_list<const char *> lines) {
  std::string s = "Please check the following:\r\n";
  for (const char *l : lines)
    s += std::string(l) + "\r\n";
  return s;
}

TEST_F(LandingGoTest, AllBoxesEmpty) {
  in.box = {};
  // An old result is planted here to show that a refused landing empties it instead of leaving it
  // beside the fault list.
  State().LandingOutputB = "old";
  const LandingGoOutput out = Go();
  for (int i = 1; i <= 9; ++i)
    EXPECT_EQ(out.box[static_cast<size_t>(i)], "0") << i;
  EXPECT_TRUE(out.faulted);
  EXPECT_TRUE(out.output_a_red);
  // Empty boxes count as 0. An altimeter setting of 0 puts the pressure altitude so high that even
  // 0 °C is above ISA + 40, hence the temperature entry. Weight is not listed, because an empty
  // weight is accepted.
  EXPECT_EQ(out.output_a, Faults({"Altimeter Setting", "Pressure Altitude", "Above 14,000 ft!",
                                  "Runway Length", "Temperature Too High"}));
  EXPECT_EQ(out.output_b, "");
  EXPECT_EQ(State().LandingOutputA, out.output_a);
  EXPECT_EQ(State().LandingOutputB, "");
  EXPECT_EQ(out.warning, "") << "a fault list clears the label";
  EXPECT_FALSE(out.warning_red);
}

TEST_F(LandingGoTest, EachFaultAndTheirOrder) {
  // Most cases sit just past a limit. At sea level ISA is 15 °C, so 55.1 is just over ISA + 40,
  // and wind from 270 on heading 90 makes the full 10.1 kt a tailwind.
  struct {
    const char *name;
    std::vector<Edit> edits;
    std::string faults;
  } cases[] = {
      {"field elevation below 0", {box(1, "-1")}, Faults({"Field Elevation"})},
      {"altimeter 1750 becomes 17.50", {box(5, "1750")}, Faults({"Altimeter Setting"})},
      {"altimeter 1800.5 is left alone", {box(5, "1800.5")}, Faults({"Altimeter Setting"})},
      {"pressure altitude above 14000 ft",
       {box(1, "14001")},
       Faults({"Pressure Altitude", "Above 14,000 ft!"})},
      {"heading above 360", {box(2, "361")}, Faults({"Runway Heading"})},
      {"wind direction above 360", {box(7, "360.5")}, Faults({"Wind Direction"})},
      {"more than 10 kt of tailwind",
       {box(7, "270"), box(8, "10.1")},
       Faults({"10 Kts of Tailwind Exceeded!"})},
      {"runway longer than 16500", {box(3, "16501")}, Faults({"Runway Length"})},
      {"slope beyond 2 %", {box(4, "-2.1")}, Faults({"Runway Slope"})},
      {"hotter than ISA + 40", {box(6, "55.1")}, Faults({"Temperature Too High"})},
      {"warm with anti-ice on",
       {box(6, "10.1"), [](LandingGoInput &x) { x.eai_on = true; }},
       Faults({"Temp > 10 Deg. With Anti-Ice On!"})},
      {"weight 19999", {box(9, "19999")}, Faults({"Weight"})},
      {"weight 35651", {box(9, "35651")}, Faults({"Weight"})},
      {"every box at once",
       {box(1, "-1"), box(2, "400"), box(3, "1000"), box(4, "3"), box(7, "400"), box(9, "5")},
       Faults({"Field Elevation", "Runway Heading", "Wind Direction", "Runway Length",
               "Runway Slope", "Weight"})},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the edits would pile up, and later cases would list the faults of earlier ones
    // too.
    SetUp();
    for (const Edit &e : c.edits)
      e(in);
    EXPECT_EQ(Go().output_a, c.faults);
  }
}

// Digits beyond the range of a double, either sign, are a fault of their box
// (read as 0 they would pass every check).
TEST_F(LandingGoTest, DigitsBeyondADoubleAreAFaultOfTheirBox) {
  // The largest double is about 1.8e308, so a number of 400 digits cannot be held in one.
  const std::string huge(400, '9');
  // The empty first entry lines the names up with the box numbers, which start at 1.
  const char *entries[] = {"",
                           "Field Elevation",
                           "Runway Heading",
                           "Runway Length",
                           "Runway Slope",
                           "Altimeter Setting",
                           "Temperature",
                           "Wind Direction",
                           "Wind Speed",
                           "Weight"};
  for (size_t i = 1; i <= 9; ++i)
    for (const std::string &text : {huge, "-" + huge}) {
      SCOPED_TRACE(std::string(entries[i]) + (text[0] == '-' ? " negative" : ""));
      SetUp();
      in.box[i] = text;
      const LandingGoOutput out = Go();
      EXPECT_TRUE(out.faulted);
      // "Temperature Too High" names a huge temperature, "Temperature" a huge cold one.
      const std::string entry = i == 6 && text[0] != '-' ? "Temperature Too High" : entries[i];
      // The line breaks on both sides make this match a whole line, so "Temperature" is not found
      // inside "Temperature Too High". Only the one entry is looked for, since a huge value in one
      // box can bring further faults, as an elevation does through the pressure altitude.
      EXPECT_NE(out.output_a.find("\r\n" + entry + "\r\n"), std::string::npos) << out.output_a;
    }
}

TEST_F(LandingGoTest, AcceptedBoundsAndRewrittenAltimeter) {
  // These are the accepted sides of the limits tested above. A negative weight passes although
  // 19999 is refused, so the weight check is not a plain lower bound.
  struct {
    const char *name;
    std::vector<Edit> edits;
  } cases[] = {
      {"altimeter 18", {box(5, "18"), box(1, "0")}},
      {"altimeter 1700 hPa", {box(5, "1700")}},
      {"pressure altitude 14000", {box(1, "14000")}},
      {"heading and wind direction 0 and 360", {box(2, "360"), box(7, "0")}},
      {"tailwind of exactly 10 kt", {box(2, "360"), box(7, "180"), box(8, "10")}},
      {"runway 2000 and 16500", {box(3, "16500")}},
      {"slope -2 and 2", {box(4, "2")}},
      {"temperature exactly ISA + 40", {box(6, "55")}},
      {"typed 10 with anti-ice on", {box(6, "10"), [](LandingGoInput &x) { x.eai_on = true; }}},
      {"weight 20000", {box(9, "20000")}},
      {"weight 35650", {box(9, "35650")}},
      {"negative weight", {box(9, "-100")}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (const Edit &e : c.edits)
      e(in);
    EXPECT_FALSE(Go().faulted);
  }
  SetUp();
  // An altimeter typed without its decimal point is divided by 100 and written back with two
  // decimals: 2992 becomes 29.92 and 1800 becomes 18.00. A hectopascal value such as 1013 stays as
  // typed.
  in.box[5] = "2992";
  EXPECT_EQ(Go().box[5], "29.92");
  in.box[5] = "1800";
  EXPECT_EQ(Go().box[5], "18.00");
  in.box[5] = "1013";
  EXPECT_EQ(Go().box[5], "1013");
  // Read after the 1013 entry, so it is that setting which has to give exactly 0 ft at sea level.
  EXPECT_EQ(State().PressAltFt, 0);
}

TEST_F(LandingGoTest, WorkingSet) {
  // The box is rewritten to 0, yet the landing is computed at 30000 lb, so the box text does not
  // show the weight used.
  in.box[9] = "";
  in.box[7] = "90";
  in.box[8] = "25";
  in.box[6] = "-20";
  in.eai_on = true;
  in.sdi_on = true;
  in.ask_operative = false;
  // The two conditions differ on purpose: the 3 must be overwritten by the landing window's own 1
  // before the charts are read.
  State().LandingRunwayCondition = 1;
  State().RunwayCondition = 3;
  const LandingGoOutput out = Go();
  const PerformanceState &s = State();
  EXPECT_FALSE(out.faulted);
  EXPECT_EQ(out.box[9], "0");
  EXPECT_EQ(s.ProposedWeightLb, 30000);
  EXPECT_EQ(s.GrossWeightLb, 30000);
  EXPECT_EQ(s.HeadwindKt, 20) << "a headwind is credited up to 20 kt";
  // The typed temperature is kept here while OATDegC holds the limited one. At sea level ISA - 15
  // is 0 °C, so -20 is raised to 0.
  EXPECT_EQ(s.Temperature[1], -20);
  EXPECT_EQ(s.OATDegC, 0) << "colder than ISA - 15 computes at ISA - 15";
  EXPECT_EQ(s.RunwayCondition, 1);
  EXPECT_EQ(s.EAIOn, 1);
  EXPECT_EQ(s.LandingEAIOn, 1);
  EXPECT_EQ(s.SDIOn, 1);
  EXPECT_EQ(s.ASKOperative, 0);
  EXPECT_EQ(s.LandingASKOperative, 0);
  // The text shows the credited 20 kt, not the 25 kt that was typed.
  EXPECT_NE(out.output_b.find(" (20 kts, Headwind)\r\n"), std::string::npos);
}

// The entry is appended as the takeoff window appends it: it brings no
// heading of its own, and the faults after it add none either.
TEST_F(LandingGoTest, ContaminatedAboveTenThousandFeetIsRefused) {
  const std::string entry =
      "Contaminated Runway:\r\nNo Data For Pressure Altitudes Greater Than 10000 ft!\r\n";
  State().LandingRunwayCondition = 2;
  in.box[1] = "10001";
  // About ISA at this altitude, so that no temperature fault joins the entry under test.
  in.box[6] = "-5";
  EXPECT_EQ(Go().output_a, entry);
  in.box[9] = "19999";
  EXPECT_EQ(Go().output_a, entry + "Weight\r\n");
  in.box[3] = "1500"; // a fault listed before it brings the heading
  EXPECT_EQ(Go().output_a, Faults({"Runway Length"}) + entry + "Weight\r\n");
  // Runway and weight go back to accepted values, which leaves the altitude alone to decide: 10000
  // ft passes where 10001 ft was refused.
  in.box[3] = "8000";
  in.box[9] = "30000";
  in.box[1] = "10000";
  EXPECT_FALSE(Go().faulted);
}

// Whole landings. Sea level at 15 °C: the 15 °C chart rows and the curves
// given in full decide every figure.
TEST_F(LandingGoTest, DryAtTheHeaviestRow) {
  const LandingGoOutput out = Go();
  EXPECT_EQ(out.warning, "Weight > 30000 lb!");
  EXPECT_TRUE(out.warning_red);
  // The field length is the landing distance divided by 0.6: 3754 / 0.6 gives 6257. That fits on
  // 8000 ft, so the label warns of the weight and not of the runway.
  const std::string a = "Landing Weight ....... 35450 (lb)\r\n"
                        "Weight Limited By:\r\n"
                        " By Climb Requirements..... 35650 (lb)\r\n"
                        " By Landing Distance....... 30000 (lb)\r\n"
                        " By Landing Field Length... 30000 (lb)\r\n"
                        "\r\n"
                        "Landing Distance ......  3754 (ft)\r\n"
                        "Land. Field Length ....  6257 (ft)\r\n"
                        "\r\n"
                        "Land. Climb Gradient: 13.4 (%)\r\n"
                        "Appr. Climb Gradient: 3.5 (%)\r\n";
  const std::string b = " (Pr. Alt.=  0 ft)\r\n"
                        " (0 kts, Headwind)\r\n"
                        "\r\n"
                        "Landing Speed Vref.... 148 (Kts)\r\n"
                        "Approach Climb Speed.. 162 (Kts)\r\n";
  EXPECT_EQ(out.output_a, std::string(kHeader) + "\r\n" + a);
  EXPECT_EQ(out.output_b, b);
  EXPECT_EQ(State().LandingOutputA, a);
  EXPECT_EQ(State().LandingOutputB, b);
}

// The wet distance is 1.15 times the dry one: 3754 becomes 4317, and 4317 / 0.6 gives 7195. The
// added block repeats the dry figures, and the speeds do not change.
TEST_F(LandingGoTest, WetAddsTheDryBlock) {
  State().LandingRunwayCondition = 1;
  const LandingGoOutput out = Go();
  EXPECT_NE(out.output_a.find("Landing Distance ......  4317 (ft)\r\n"
                              "Land. Field Length ....  7195 (ft)\r\n"),
            std::string::npos);
  EXPECT_EQ(out.output_b, " (Pr. Alt.=  0 ft)\r\n"
                          " (0 kts, Headwind)\r\n"
                          "\r\n"
                          "Landing Speed Vref.... 148 (Kts)\r\n"
                          "Approach Climb Speed.. 162 (Kts)\r\n"
                          "--------------------------\r\n"
                          "Dry Runway Landing\r\n"
                          "Distance ...  3754 (ft)\r\n"
                          "Field Length. 6257 (ft)\r\n"
                          "\r\n");
}

TEST_F(LandingGoTest, DownhillWithHeadwind) {
  // The slope is negative for downhill, and wind from 90 on heading 90 counts in full as headwind.
  in.box[4] = "-1";
  in.box[7] = "90";
  in.box[8] = "10";
  const LandingGoOutput out = Go();
  EXPECT_NE(out.output_a.find("Landing Distance ......  3899 (ft)\r\n"
                              "Land. Field Length ....  6498 (ft)\r\n"
                              "\r\n"
                              "Land. Climb Gradient: 14 (%)\r\n"
                              "Appr. Climb Gradient: 3.6 (%)\r\n"),
            std::string::npos)
      << out.output_a;
  EXPECT_NE(out.output_b.find(" (10 kts, Headwind)\r\n"), std::string::npos);
}

TEST_F(LandingGoTest, AntiSkidInoperativeAtTheLightestRow) {
  // The field length of 6122 ft fits on this runway and the weight is under 30000 lb, so the label
  // stays empty.
  in.box[3] = "9000";
  in.box[9] = "20000";
  in.ask_operative = false;
  const LandingGoOutput out = Go();
  EXPECT_EQ(out.warning, "");
  EXPECT_FALSE(out.warning_red);
  EXPECT_EQ(out.output_a, std::string(kHeader) + "\r\n" +
                              "Landing Weight ....... 20000 (lb)\r\n"
                              "Weight Limited By:\r\n"
                              " By Climb Requirements..... 35650 (lb)\r\n"
                              " By Landing Distance....... 30000 (lb)\r\n"
                              " By Landing Field Length... 30000 (lb)\r\n"
                              "\r\n"
                              "Landing Distance ......  3673 (ft)\r\n"
                              "Land. Field Length ....  6122 (ft)\r\n"
                              "\r\n"
                              "Land. Climb Gradient: 36.6 (%)\r\n"
                              "Appr. Climb Gradient: 13.9 (%)\r\n");
  // Both speeds follow from the dry curves: 0.003 * 20000 + 54 gives 114, and the approach curve
  // gives 118.4, shown as 118.
  EXPECT_NE(out.output_b.find("Landing Speed Vref.... 114 (Kts)\r\n"
                              "Approach Climb Speed.. 118 (Kts)\r\n"),
            std::string::npos);
}

TEST_F(LandingGoTest, OffTheChartKeepsNoOldResults) {
  // The first landing leaves results in the state. The assertion after it makes sure there is
  // something to clear, as the last two checks would otherwise prove nothing.
  Go();
  ASSERT_FALSE(State().LandingOutputA.empty());
  // A length of 2000 ft passes the input checks, so this landing gets as far as the charts and
  // ends there instead of in a fault list.
  in.box[3] = "2000";
  const LandingGoOutput out = Go();
  EXPECT_TRUE(out.off_chart);
  EXPECT_EQ(out.warning, "Off the Landing Chart!");
  EXPECT_TRUE(out.warning_red);
  EXPECT_EQ(out.output_a, std::string(kHeader) + "\r\n    No Data!");
  EXPECT_EQ(out.output_b, "\r\n    No Data!");
  EXPECT_EQ(State().LandingOutputA, "");
  EXPECT_EQ(State().LandingOutputB, "");
}

TEST_F(LandingGoTest, ShortRunwayWarningsAndZeroLimit) {
  in.box[3] = "3000";
  in.box[9] = "30000";
  const LandingGoOutput out = Go();
  // At 30000 lb the landing needs 3284.7 ft of distance and 5475 ft of field, both more than 3000
  // ft. The label names the distance only, so that test comes first.
  EXPECT_EQ(out.warning, "Landing Distance > Runway Length!");
  EXPECT_NE(out.output_a.find(" By Landing Field Length.... 0 (lb)\r\n"), std::string::npos);
  EXPECT_NEAR(State().LDWLimitDistanceLb, 26744, 1);
  // A limit of 0 for the field length does not by itself mean off the chart.
  EXPECT_EQ(State().OffChart, 0);
  // The field length alone over the runway: 30000 lb needs 3284.7 ft, 5475 ft of field.
  in.box[3] = "5000";
  EXPECT_EQ(Go().warning, "Lnding Field Length > Runway Length!");
  in.box[9] = "30000.3";
  // Long enough for the 5475 ft of field, so that no runway warning takes the label from the
  // weight warning.
  in.box[3] = "8000";
  const LandingGoOutput heavy = Go();
  EXPECT_EQ(heavy.warning, "Weight > 30000 lb!") << "the unrounded weight is tested";
  EXPECT_NE(heavy.output_a.find("Landing Weight ....... 30000 (lb)"), std::string::npos);
}

TEST_F(LandingGoTest, WarningLabelFollowsTheSizeMode) {
  // The short runway makes sure there is a warning for the size and weight of type to apply to.
  in.box[3] = "3000";
  for (int mode : {0, 2, 3, 10, 12, 13}) {
    SCOPED_TRACE(mode);
    State().FormSizeMode = mode;
    const LandingGoOutput out = Go();
    // Modes 2 and 12 share 14 pt, 3 has 16 and 13 has 18; the others here fall to 12 pt. Bold is
    // decided separately: mode 10 keeps the 12 pt of mode 0 but asks for bold.
    const double pt = mode == 3 ? 16 : mode == 2 || mode == 12 ? 14 : mode == 13 ? 18 : 12;
    EXPECT_EQ(out.warning_font_pt, pt);
    EXPECT_EQ(out.warning_bold, mode == 10 ? 1 : mode == 12 ? 0 : -1);
  }
}

TEST_F(LandingGoTest, WindLine) {
  // Halves round towards headwind: a tailwind of 5.5 kt is a headwind of -5.5, which becomes -5,
  // while 5.6 becomes 6. The word follows the rounded value, so 0.4 kt of tailwind reads as 0 kts,
  // Headwind.
  struct {
    const char *direction, *speed, *line;
  } cases[] = {{"90", "10", " (10 kts, Headwind)"},
               {"270", "5.5", " (5 kts, Tailwind)"},
               {"270", "5.6", " (6 kts, Tailwind)"},
               {"270", "0.4", " (0 kts, Headwind)"}};
  // No reset is needed between cases, as each one writes both wind boxes.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    in.box[7] = c.direction;
    in.box[8] = c.speed;
    EXPECT_NE(Go().output_b.find(std::string(c.line) + "\r\n"), std::string::npos);
  }
}

} // namespace
} // namespace zarn

namespace zarn {
namespace {

// Every hostile text in every box through the real landing calculation:
// "Go" lists a fault, says it is off the chart, or gives finite results.
TEST_F(LandingGoTest, HostileBoxTextsAreRefusedOrGiveFiniteResults) {
  for (const std::string &text : test::HostileTexts())
    for (size_t i = 1; i <= 9; ++i) {
      // Starting afresh leaves one hostile box among eight good ones, so a failure points at that
      // box.
      SetUp();
      in.box[i] = text;
      const LandingGoOutput out = Go();
      // A refusal of either kind is a good outcome, and the state then need not hold complete
      // results. Only a landing that claims figures has them checked.
      if (out.faulted || out.off_chart)
        continue;
      const PerformanceState &s = State();
      for (double v : {s.PressAltFt, s.OATDegC, s.HeadwindKt, s.ProposedWeightLb, s.RunwayLengthFt,
                       s.RunwaySlopePct, s.LandingDistanceFt, s.LandingFieldLengthFt, s.VrefKt})
        ASSERT_TRUE(std::isfinite(v)) << "box " << i << ": " << text.substr(0, 20);
    }
}

} // namespace
} // namespace zarn
