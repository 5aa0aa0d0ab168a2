// The takeoff, landing and weight-and-balance reports, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/performance_state.h"
#include "output/report.h"

namespace zarn {
namespace {

// Gives the state that the whole-text tests start from. Nearly all the values differ from one
// another, so a report that picks the wrong field prints a visibly wrong line. The per-runway
// inputs sit at index 1, and both the takeoff and the landing report are expected to print them
// from there.
PerformanceState Calculated() {
  PerformanceState s;
  s.TailNumber = "ZR-001";
  // The blanks around the model are kept in the heading: three blanks after the tail number plus
  // this leading one make the four before "Zarn".
  s.AircraftModel = " Zarn ";
  s.OwnerNotice = "\u00a9 2026 Kelvane";
  s.FieldElevationFt = 500;
  s.RunwayHeading[1] = 270;
  s.RunwayLength[1] = 6500;
  s.RunwaySlope[1] = -0.75;
  s.AltimeterSetting = 29.92;
  s.Temperature[1] = -1.5;
  s.WindDirection[1] = 250;
  s.WindSpeed[1] = 12;
  s.SIDGradientFtPerNm = 350;
  s.SIDAltitudeFt = 3000;
  s.ObstacleHeightFt = 400;
  s.ObstacleDistanceFt = 12153;
  // Takeoff and landing keep separate runway conditions. The takeoff report must turn this 1 into
  // "Wet", the landing report the 3 below into "Compacted Snow".
  s.TakeoffRunwayCondition = 1;
  s.RunwayCondition = 3;
  s.TakeoffOutputA = "TOW 33500 lb\r\nV1 120 kt\r\n";
  s.TakeoffOutputB = "N1 95.2 %";
  s.LandingOutputA = "Please check the following:\r\nRunway Heading\r\n";
  // With the second output empty, the landing text still ends in the CR LF that separates the two
  // outputs, after the CR LF that closes the first.
  s.LandingOutputB = "";
  return s;
}

// The eight input lines of both reports for the state above.
const std::string kInputLines = "Field Elevation...... 500 ft\r\n"
                                "Runway Heading.......  270 Deg\r\n"
                                "Runway Length........ 6500 ft\r\n"
                                "Runway Slope......... -0.75 %\r\n"
                                "Altimeter Setting.... 29.92\r\n"
                                "Temperature..........  -1.5 \u00baC\r\n"
                                "Wind Direction.......  250 Deg\r\n"
                                "Wind Speed...........  12 Kts\r\n";

TEST(TakeoffReport, WholeTextAsLaidOut) {
  PerformanceState s = Calculated();
  // Mode 2 brings the two obstacle lines; the SID gradient and altitude are set in the state too
  // but must not appear.
  s.ObsSIDMode = 2;
  TakeoffWindowReport w;
  // Each of the six flags accounts for one line between the obstacle distance and the runway
  // condition, in the order expected below.
  w.flaps12 = w.anti_ice_on = w.surface_deice_off = w.reversers_operative = true;
  w.anti_skid_operative = w.ab_inoperative = true;
  w.warning = "Field Length Limited!";
  EXPECT_EQ(TakeoffReport(s, w), "TAKEOFF, For  ZR-001    Zarn \r\n"
                                 "\u00a9 2026 Kelvane\r\n"
                                 "\r\n" +
                                     kInputLines +
                                 "Obstacle True Height. 400 ft\r\n"
                                 "Obstacle Distance.... 12153 ft\r\n"
                                 "Flaps 12 Deg.\r\n"
                                 "Anti-Ice On\r\n"
                                 "Surface De-Ice Off\r\n"
                                 "Thrust Reversers Operative\r\n"
                                 "Anti-Skid Operative\r\n"
                                 "A/B Inoperative\r\n"
                                 "Runway Condition: Wet\r\n"
                                 "\r\n"
                                 "--- Field Length Limited! ----\r\n"
                                 "\r\n"
                                 "Output:\r\n"
                                 "TOW 33500 lb\r\nV1 120 kt\r\n"
                                 "\r\n"
                                 "N1 95.2 %");
}

// Looks for pieces of the report instead of comparing it whole, so one table covers the modes and
// conditions. Mode 0 prints no climb requirement, 1 the SID lines and 2 the obstacle lines.
TEST(TakeoffReport, ClimbRequirementAndRunwayConditionLines) {
  struct Case {
    int mode, condition;
    std::vector<std::string> present, absent;
  };
  // The two SID lines form one string, so their order and closeness are checked as well.
  // Conditions 5 and -1 lie just outside the named range 0 to 4 and must drop the whole line, not
  // print an empty name.
  const Case cases[] = {
      {0, 0, {"Runway Condition: Dry\r\n"}, {"SID", "Obstacle"}},
      {1, 2,
       {"Required SID Grd..... 350 ft/Nm\r\nSID Altitude......... 3000 ft\r\n",
        "Runway Condition: Slush,Standing Water,Loose Snow\r\n"},
       {"Obstacle"}},
      {2, 3, {"Obstacle True Height.", "Runway Condition: Compacted Snow\r\n"}, {"SID"}},
      {0, 4, {"Runway Condition: Wet Ice\r\n"}, {}},
      {0, 5, {}, {"Runway Condition"}},
      {0, -1, {}, {"Runway Condition"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", condition " + std::to_string(c.condition));
    PerformanceState s = Calculated();
    s.ObsSIDMode = c.mode;
    s.TakeoffRunwayCondition = c.condition;
    const std::string r = TakeoffReport(s, {});
    for (const std::string &p : c.present)
      EXPECT_NE(r.find(p), std::string::npos) << p;
    for (const std::string &a : c.absent)
      EXPECT_EQ(r.find(a), std::string::npos) << a;
  }
}

// A state without results still gives a complete report: zeros for numbers, condition 0 as "Dry",
// and an empty warning that leaves two blanks between its dashes.
TEST(TakeoffReport, BeforeAnyCalculation) {
  PerformanceState s;
  s.TailNumber = "ZR-001";
  s.AircraftModel = " Zarn ";
  const std::string r = TakeoffReport(s, {});
  EXPECT_NE(r.find("Field Elevation...... 0 ft\r\n"), std::string::npos);
  EXPECT_NE(r.find("Runway Condition: Dry\r\n\r\n---  ----\r\n\r\nOutput:\r\n\r\n"),
            std::string::npos);
  // "Output:" and two CR LF pairs are 7 + 2 + 2 = 11 characters, so nothing may follow them when
  // both outputs are empty.
  EXPECT_EQ(r.substr(r.size() - 11), "Output:\r\n\r\n");
}

// Unlike in the takeoff report, "Output:" comes straight after the warning line with no empty line
// between. The first output carries the list of input faults here.
TEST(LandingReport, WholeTextAfterInputFaults) {
  PerformanceState s = Calculated();
  LandingWindowReport w;
  w.anti_ice_off = w.surface_deice_on = w.anti_skid_inoperative = true;
  w.warning = "Off the Landing Chart!"; // kept from the calculation before
  EXPECT_EQ(LandingReport(s, w), "Landing - 1, For  ZR-001    Zarn \r\n"
                                 "\u00a9 2026 Kelvane\r\n"
                                 "\r\n" +
                                     kInputLines +
                                 "Anti-Ice Off\r\n"
                                 "Surface De-Ice On\r\n"
                                 "Anti-Skid Inoperative\r\n"
                                 "Runway Condition: Compacted Snow\r\n"
                                 "\r\n"
                                 "--- Off the Landing Chart! ----\r\n"
                                 "Output:\r\n"
                                 "Please check the following:\r\nRunway Heading\r\n"
                                 "\r\n");
}

TEST(ReportNumber, GeneralFormWithoutLocale) {
  struct Case {
    double x;
    const char *text;
  };
  // 0.1 + 0.2 is stored as 0.30000000000000004, so fewer than 17 significant digits may be
  // printed, while 123456789012345 needs all 15 and no exponent. Negative zero must lose its sign.
  const Case cases[] = {{29.92, "29.92"}, {500, "500"},   {-1.5, "-1.5"},
                        {-0.0, "0"},      {0.1 + 0.2, "0.3"}, {1013.25, "1013.25"},
                        {35650, "35650"}, {1e-3, "0.001"}, {123456789012345.0, "123456789012345"}};
  for (const Case &c : cases)
    EXPECT_EQ(ReportNumber(c.x), c.text) << c.x;
}

// Zones are 14 columns wide and start at columns 1, 15, 29 and so on. A number brings a blank for
// its sign in front and another blank behind.
TEST(PrintZones, ItemsStartAtTheNextZone) {
  EXPECT_EQ(PrintZoneLine().Text("Ramp    ").Number(35000).End(),
            "Ramp           35000 \r\n"); // digits in columns 16 to 20
  // Even an empty text uses up its zone, so the next item starts at column 15.
  EXPECT_EQ(PrintZoneLine().Text("").Text("x").End(), std::string(14, ' ') + "x\r\n");
  // A position that is itself a zone start moves on by a whole zone.
  EXPECT_EQ(PrintZoneLine().Text(std::string(14, 'a')).Text("x").End(),
            std::string(14, 'a') + std::string(14, ' ') + "x\r\n");
  // An empty item skips one zone: "a" stands in the first, the second stays blank, and "x" lands
  // at column 29.
  EXPECT_EQ(PrintZoneLine().Text("a").Empty().Text("x").End(),
            "a" + std::string(27, ' ') + "x\r\n");
  // The minus takes the place of the sign blank: "-2.5 " is 5 columns, and 9 blanks fill the zone.
  EXPECT_EQ(PrintZoneLine().Number(-2.5).Text("x").End(), "-2.5 " + std::string(9, ' ') + "x\r\n");
  // Columns count characters: the notice's sign is one.
  EXPECT_EQ(PrintZoneLine().Text("\u00a9").Text("x").End(), "\u00a9" + std::string(13, ' ') + "x\r\n");
}

// Builds a window with the given numbers of stations. The first seat alone has a weight, so the
// other seats show how a station with an empty field is printed.
WBWindowReport WBWindow(int seats, int baggage) {
  WBWindowReport w;
  for (int i = 1; i <= seats; ++i)
    w.seats.push_back({"Seat " + std::to_string(i), i == 1 ? "180" : ""});
  for (int i = 1; i <= baggage; ++i)
    w.baggage.push_back({"Bagg " + std::to_string(i), "20"});
  w.fuel = {{{"Initial Fuel", "5000"}, {"Taxi Fuel", "200"}, {"Fuel Burned", "2500"}}};
  w.trim = {{{"Flaps 20 Deg.", "6.5"}, {"Flaps 12 Deg.", "6.2"}, {"Flaps  0 Deg.", "5.9"}}};
  return w;
}

/// Texts placed at the given columns (from 1), blanks between.
std::string At(const std::vector<std::pair<size_t, std::string>> &placed) {
  std::string line;
  for (const auto &[column, text] : placed) {
    // A column counted from 1 needs column - 1 characters before it; a longer line would be cut by
    // the resize below. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    EXPECT_LE(line.size(), column - 1) << text;
    // Padding happens even for an empty text, so {29, ""} leaves a line that ends in blanks up to
    // column 28. The length is in bytes, which equals columns for the ASCII texts placed here.
    line.resize(column - 1, ' ');
    line += text;
  }
  return line;
}

// Splits at each CR LF and keeps empty lines: "a", an empty line and "b" give three entries. Text
// after the last CR LF is not returned, which is why the final check exists.
std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "the last line ends with CR LF";
  return lines;
}

TEST(WBReport, LinesAndColumns) {
  PerformanceState s = Calculated();
  // Exactly half, to tell rounding up from rounding to even, which would give 30200. The takeoff
  // weight's 30000.49 must go down.
  s.RampWeightLb = 30200.5;
  s.TOWLb = 30000.49;
  s.LDWLb = 27500;
  s.ZFWLb = 22000;
  // Stays unrounded: the report is expected to show 20123.4 although RoundWBWeights has run.
  s.BOWLb = 20123.4;
  // Printed with one decimal and the half rounded up, as 25.3. The forward limit 18.04 becomes
  // "18", without a trailing zero.
  s.RampCGPctMAC = 25.25;
  s.RampFwdLimitPctMAC = 18.04;
  s.RampAftLimitPctMAC = 40;
  s.TOWCGPctMAC = 25.2;
  // Holds line ends of its own, so this one text becomes three of the expected lines.
  s.WBSummaryText = "Total Weight in Seats and Baggage:\r\n\r\nSeats 180 lb.";
  // Changes the weights in the state itself, so it has to run before the report is built from
  // them.
  RoundWBWeights(s);
  EXPECT_EQ(s.RampWeightLb, 30201);
  EXPECT_EQ(s.TOWLb, 30000);
  WBWindowReport w = WBWindow(2, 1);
  w.warning_visible = true;
  const std::vector<std::string> l = Lines(WBReport(s, w, "12/15/2026"));
  // Digits stand one column after a zone start because of the sign blank: 16, 30, 44 and 72 belong
  // to the zones at 15, 29, 43 and 71, with the zone at 57 left blank. The headings at 40 and 66
  // follow no zone. Percentages not set in the state print as 0.
  const std::vector<std::string> expected = {
      "Weight & Balance, For  ZR-001   \u00a9 2026 Kelvane",
      "",
      "Date: 12/15/2026",
      "",
      "Route: ",
      "",
      "Leg #: ",
      "",
      "PIC: ",
      "",
      "SIC: ",
      "",
      "Signature: ",
      "          ______________________________",
      " ",
      "",
      "- WARNING! MAX. WEIGHT AND/OR CG LIMITS EXCEEDED! -",
      "",
      At({{1, " "}, {15, "(Weight)"}, {29, "(C.G.)"}, {40, "(Fwd. CG Lim.)"}, {66, "(Aft CG Lim.)"}}),
      At({{1, "Ramp"}, {16, "30201"}, {30, "25.3"}, {44, "18"}, {72, "40 "}}),
      At({{1, "Takeoff"}, {16, "30000"}, {30, "25.2"}, {44, "0"}, {72, "0 "}}),
      At({{1, "Landing"}, {16, "27500"}, {30, "0"}, {44, "0"}, {72, "0 "}}),
      At({{1, "Zero-Fuel"}, {16, "22000"}, {30, "0"}, {44, "0"}, {72, "0 "}}),
      At({{1, "B.O.W."}, {16, "20123.4 "}}),
      " ",
      std::string(35, '-'),
      "Total Weight in Seats and Baggage:",
      "",
      "Seats 180 lb.",
      " ",
      std::string(35, '-'),
      "Seat Stations and Baggage Stations (lbs):",
      "    ",
      At({{1, "Seat 1"}, {29, "180"}}),
      At({{1, "Seat 2"}, {29, ""}}),
      "            ",
      std::string(35, '-'),
      At({{1, "Bagg 1"}, {29, "20"}}),
      "    ",
      At({{1, "Initial Fuel"}, {15, "5000"}}),
      At({{1, "Taxi Fuel"}, {15, "200"}}),
      At({{1, "Fuel Burned"}, {15, "2500"}}),
      "    ",
      "Takeoff Trim Setting:    ",
      At({{1, "Flaps 20 Deg."}, {15, "6.5"}}),
      At({{1, "Flaps 12 Deg."}, {15, "6.2"}}),
      At({{1, "Flaps  0 Deg."}, {15, "5.9"}}),
  };
  EXPECT_EQ(l, expected);
  EXPECT_EQ(s.RampCGPctMAC, 25.25); // rounded for the report only
}

TEST(WBReport, StationNamesAndBlankLinesByCount) {
  PerformanceState s = Calculated();
  WBWindowReport w = WBWindow(24, 10);
  // Names of 13, 14 and 30 characters test both sides of a zone's end. The first two put the
  // weight at column 29 (13 + 15 and 14 + 14 blanks are both 28); the third pushes it to column 43
  // (30 + 12 = 42).
  w.seats[0].first = std::string(13, 'a');
  w.seats[1].first = std::string(14, 'b');
  w.seats[2].first = std::string(30, 'c');
  const std::string r = WBReport(s, w, "d");
  EXPECT_NE(r.find(std::string(13, 'a') + std::string(15, ' ') + "180\r\n"), std::string::npos);
  EXPECT_NE(r.find(std::string(14, 'b') + std::string(14, ' ') + "\r\n"), std::string::npos);
  EXPECT_NE(r.find(std::string(30, 'c') + std::string(12, ' ') + "\r\n"), std::string::npos);
  const std::string twelve = "\r\n" + std::string(12, ' ') + "\r\n";
  size_t count = 0;
  // The search moves on by one character, not by the whole match, because two such lines in a row
  // share the CR LF between them and the second would be missed.
  for (size_t at = r.find(twelve); at != std::string::npos; at = r.find(twelve, at + 1))
    ++count;
  // Seven lines of twelve blanks for 24 seats and 10 baggage stations; one of each, as checked at
  // the end, gives none.
  EXPECT_EQ(count, 4u + 3u);
  EXPECT_EQ(r.find("WARNING"), std::string::npos);
  // Without the warning, its line and the empty line after it both go, so one empty line is left
  // above the headings.
  EXPECT_NE(r.find(" \r\n\r\n              (Weight)"), std::string::npos);

  const std::string one = WBReport(s, WBWindow(1, 1), "d");
  EXPECT_EQ(one.find(twelve), std::string::npos);
}

} // namespace
} // namespace zarn
