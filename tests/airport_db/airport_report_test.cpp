/*
 * Checks how a search result becomes the text of an airport report and the heading and slope of
 * each runway end. The first tests run tables of raw field text through the helpers for fuel,
 * surface, heading and slope; the later ones hand a whole AirportSearch to BuildAirportReport and
 * compare its text and end values. OneRunway fills such a result by hand, so the files on disk
 * matter to the last test alone. The helpers take 1 for the base end and 0 for the reciprocal,
 * whereas the report's end arrays hold these two at index 1 and 2 for the first runway.
 */
#include "airport_db/airport_report.h"

#include <gtest/gtest.h>

#include "airport_db/airport_search.h"

namespace zarn {
namespace {

// The output follows the order in which codes are looked for, not the order of the input: "80 115
// B+" gives B+ first and 80 last. A code that is found has to leave the text before shorter ones
// are tried. Otherwise "100LLA" would list 100 beside 100LL, and "A1+" would list Jet A as well.
// Unknown letters such as "XYZ" yield nothing.
TEST(ReadFuel, CodesInTheirFixedOrderEachCutOut) {
  struct Case {
    const char *codes, *text;
  } cases[] = {
      {"100LLA", "100LL, Jet A"},
      {"A", "Jet A"},
      {"A1+ MOGAS", "Jet A1+, MOGAS"},
      {"100LL A MOGAS", "100LL, MOGAS, Jet A"},
      {"100", "100"},
      {"B A", "Jet B, Jet A"},
      {"MOGAS", "MOGAS"},
      {"80 115 B+", "Jet B+, 115, 80"},
      {"", ""},
      {"XYZ", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.codes);
    std::string codes = c.codes;
    EXPECT_EQ(ReadFuel(codes), c.text);
  }
}

// Surfaces too come in a fixed order, so "ASPH-CONC" names concrete first. Of several condition
// marks the last one counts: "CONC-E-P" is Poor. A condition adds a trailing space that belongs to
// the expected text, and it appears even without a known surface, as "-L" shows.
TEST(FindRWYsurface, SurfacesThenTheLastConditionMark) {
  struct Case {
    const char *code, *text;
  } cases[] = {
      {"ASPH-G", "ASPHALT(Good) "},    {"CONC", "CONCRETE"}, {"ASPH-CONC", "CONCRETE, ASPHALT"},
      {"TURF-DIRT", "TURF, DIRT"},     {"GRVL", ""},         {"", ""},
      {"CONC-E-P", "CONCRETE(Poor) "}, {"-L", "(Failed) "},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    std::string code = c.code;
    EXPECT_EQ(FindRWYsurface(code), c.text);
  }
}

// Builds a found airport with a single runway. Runways and fields count from 1, so the runway goes
// into RwyField[1]. Fields 5 to 7 hold the name, heading and elevation of the base end, 12 to 14
// the same for the reciprocal end. An empty argument stands for an unknown value.
AirportSearch OneRunway(const std::string &variation, const std::string &length,
                        const std::string &base_hdg, const std::string &base_elev,
                        const std::string &recip_hdg, const std::string &recip_elev) {
  AirportSearch s;
  s.AirportRec[3] = "KTST";
  s.AirportRec[14] = variation;
  s.NumRunways = 1;
  auto &r = s.RwyField[1];
  r[2] = length;
  r[5] = "01";
  r[6] = base_hdg;
  r[7] = base_elev;
  r[12] = "19";
  r[13] = recip_hdg;
  r[14] = recip_elev;
  return s;
}

// The heading is rounded before the variation is applied, west added and east subtracted, and the
// sum is then brought into 1 to 360. So 355 with 10W is 365, hence 5, and 2.5 with 3E is 2 - 3 =
// -1, hence 359. A missing heading or one beyond the circle gives -9999, while a missing variation
// counts as 0.
TEST(FindMagHeading, TrueHeadingRoundedPlusVariationWestPositive) {
  struct Case {
    const char *variation, *true_hdg;
    int mag;
  } cases[] = {
      {"10W", "355", 5},   {"10E", "5", 355},  {"10", "355", 5},    // no letter: west
      {"0E", "360", 360},  {"8E", "160", 152}, {"12W", "348", 360}, // 360 stays
      {"3E", "2.5", 359},  {"3E", "3.5", 1},                        // half to even
      {"", "90", 90},      {"10E", "", -9999}, {"10E", "400", -9999},
      {"W1E2", "100", 88}, // digits joined, the last letter wins
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.variation) + " " + c.true_hdg);
    const AirportSearch s = OneRunway(c.variation, "3000", c.true_hdg, "", "", "");
    EXPECT_EQ(FindMagHeading(s, 1, 1), c.mag);
  }
}

// For the first row the slope is (130 - 100) / 3000 * 100 = 1 % at the base end and the negative
// of it at the other. The results are rounded to two decimals, and 0.01 still counts as flat while
// 0.03 does not. Because halves go upward, 0.125 becomes 0.13 but -0.125 becomes -0.12, so the two
// ends need not mirror each other exactly.
TEST(CalcSlopePct, FarEndMinusThisEndOverLength) {
  struct Case {
    const char *length, *base_elev, *recip_elev;
    double base, recip;
  } cases[] = {
      {"3000", "100", "130", 1, -1},
      {"10000", "100", "101.4", 0, 0}, // 0.014 % rounds to 0.01: flat
      {"10000", "100", "103", 0.03, -0.03},
      {"8000", "100", "110", 0.13, -0.12}, // 0.125 halves upward both ways
      {"3000", "", "130", 0, 0},           // an elevation unknown
      {"0", "100", "130", 0, 0},
      {"x", "100", "130", 0, 0}, // length not a number reads 0
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.length) + " " + c.base_elev + "/" + c.recip_elev);
    const AirportSearch s = OneRunway("", c.length, "", c.base_elev, "", c.recip_elev);
    EXPECT_DOUBLE_EQ(CalcSlopePct(s, 1, 1), c.base);
    EXPECT_DOUBLE_EQ(CalcSlopePct(s, 1, 0), c.recip);
  }
}

TEST(CalcSlopePct, NoFiniteSlopeIsUnknownNeverFlat) {
  const std::string huge = "1" + std::string(400, '0');        // beyond the range of a double
  const std::string tiny = "0." + std::string(400, '0') + "1"; // reads as 0
  const std::string large = "1" + std::string(307, '0');       // finite, 1e307
  // An elevation beyond the range makes the difference infinite, and two of them make it infinity
  // minus infinity, which is not a number. The value 1e307 still fits a double, but a hundred
  // times that passes the limit near 1.8e308. An infinite length is different: a finite climb
  // divided by it is 0.
  struct Case {
    std::string length, base_elev, recip_elev;
    double base, recip;
  } cases[] = {
      {"3000", huge, "130", kUnknownSlopePct, kUnknownSlopePct}, // -inf and +inf
      {"3000", "100", huge, kUnknownSlopePct, kUnknownSlopePct},
      {"3000", huge, huge, kUnknownSlopePct, kUnknownSlopePct}, // not a number
      {"3000", "-" + huge, "130", kUnknownSlopePct, kUnknownSlopePct},
      {"3000", large, "0", kUnknownSlopePct, kUnknownSlopePct}, // overflows on the way
      {huge, "100", "130", 0, 0},                               // a length beyond the range: flat
      {tiny, "100", "130", 0, 0},                               // a length reading 0
  };
  for (const Case &c : cases) {
    // Cut to eight characters, since a failure message would otherwise carry numbers of some 400
    // digits.
    SCOPED_TRACE(c.length.substr(0, 8) + " " + c.base_elev.substr(0, 8) + "/" +
                 c.recip_elev.substr(0, 8));
    const AirportSearch s = OneRunway("", c.length, "", c.base_elev, "", c.recip_elev);
    // A NaN never equals anything in this comparison, so the unknown mark must be a value other
    // than NaN for the rows above to pass.
    EXPECT_DOUBLE_EQ(CalcSlopePct(s, 1, 1), c.base);
    EXPECT_DOUBLE_EQ(CalcSlopePct(s, 1, 0), c.recip);
  }
}

TEST(AirportReport, UnknownSlopeHasNoLineAndHandsOverTheUnknownMark) {
  const AirportSearch s = OneRunway("", "3000", "10", "1" + std::string(400, '0'), "190", "130");
  const AirportReport r = BuildAirportReport(s);
  EXPECT_EQ(r.text.find("Runway Slope"), std::string::npos);
  // An unknown slope must not be shown as a flat one either.
  EXPECT_EQ(r.text.find("0 % (Up)"), std::string::npos);
  EXPECT_NE(r.text.find("     Runway 01\r\n        Magn./True Heading:  10 / 10\r\n"
                        "     Runway 19\r\n        Magn./True Heading:  190 / 190\r\n"),
            std::string::npos);
  EXPECT_DOUBLE_EQ(r.ends.EndSlope[1], kUnknownSlopePct);
  EXPECT_DOUBLE_EQ(r.ends.EndSlope[2], kUnknownSlopePct);
}

TEST(AirportReport, NotFoundIsOneLineWithoutBreak) {
  AirportSearch s;
  s.ArptNotFound = -1;
  const AirportReport r = BuildAirportReport(s);
  EXPECT_EQ(r.text, "Database does not contain this item!");
  // Without an airport there is no identifier in the text to point at, so its start is -1.
  EXPECT_EQ(r.id_start, -1);
}

TEST(AirportReport, RunwayCountLinesAndOptionalLines) {
  // The base end lacks a true heading and the reciprocal has one, so a single report covers both
  // forms. The elevations climb 30 over a length of 3000, which gives 1 % and -1 %.
  AirportSearch s = OneRunway("5W", "3000", "", "100", "190", "130");
  s.AirportRec[16] = "1000";
  s.AirportRec[18] = "Yes";
  s.AirportRec[22] = "123";
  s.AirportRec[23] = "122.8";
  s.AirportRec[20] = "bottled";
  s.AirportRec[21] = "bulk";
  s.RwyField[1][22] = "2900"; // base ASDA only
  s.RwyField[1][24] = "3000"; // reciprocal TORA only
  const AirportReport one = BuildAirportReport(s);
  const std::string &t = one.text;
  EXPECT_NE(t.find(" Traffic Pattern Altitude:       1000 ft\r\n\r\n --1 Runway-- \r\n"),
            std::string::npos);
  EXPECT_NE(t.find(" Bottled Oxygen Type: bottled\r\n Bulk Oxygen Type:    bulk\r\n"),
            std::string::npos);
  EXPECT_NE(t.find(" NOTAM Service:     Yes\r\n UNICOM Frequency:  123.00\r\n"
                   " CTAF Frequency:    122.8\r\n"),
            std::string::npos);
  // No heading line for an unknown true heading; an empty line only after ASDA.
  EXPECT_NE(t.find("     Runway 01\r\n        Runway Slope: 1 % (Up)\r\n"
                   "            ASDA:  2900\r\n\r\n     Runway 19\r\n"
                   "        Magn./True Heading:  195 / 190\r\n"
                   "        Runway Slope: -1 % (Down)\r\n            TORA:  3000\r\n"),
            std::string::npos);
  // The end values mark an unknown heading with positive 9999, although FindMagHeading itself
  // returns -9999. The other end is 190 + 5 = 195, as 5W is added.
  EXPECT_DOUBLE_EQ(one.ends.EndMagHdg[1], 9999);
  EXPECT_DOUBLE_EQ(one.ends.EndMagHdg[2], 195);
  EXPECT_DOUBLE_EQ(one.ends.EndSlope[1], 1);
  EXPECT_DOUBLE_EQ(one.ends.EndSlope[2], -1);

  s.NumRunways = 2;
  s.RwyField[2] = s.RwyField[1];
  EXPECT_NE(BuildAirportReport(s).text.find(" ft\r\n\r\n   --2 Runways-- \r\n"), std::string::npos);
  // The count decides, not the slots: both runways are still filled in, yet the report says there
  // are none. With the pattern altitude emptied, its line and the blank line after it vanish, and
  // the runway line follows the longitude directly.
  s.NumRunways = 0;
  s.AirportRec[16] = "";
  EXPECT_NE(BuildAirportReport(s).text.find("(Long. sec.):  , ()\r\n No Runway Information\r\n"),
            std::string::npos);
}

// One airport of the shipped database, report and per-end values.
TEST(AirportReport, AspenFromTheShippedDatabase) {
  AirportSearch s;
  // Stops the test on a read error, since each later expectation needs the record of this airport.
  ASSERT_EQ(FirstSearch("KASE", ZARN_DATA_DIR "/Dvbhp1.hlp", ZARN_DATA_DIR "/Dvbhp2.hlp", s),
            DbReadError::None);
  const AirportReport r = BuildAirportReport(s);
  EXPECT_EQ(r.text,
            " Airport Location:  (KASE)     Aspen-Pitkin County Airport (Sardy Field)\r\n"
            " Effective Date:    02/16/2026\r\n"
            " City, State:       Aspen, CO\r\n"
            "\r\n"
            " Airp. Elevation:   7820 ft\r\n"
            " Mag. Variation:    8E (2026)\r\n"
            " Airp. Latitude, (Lat. sec.):    39-13-23.53N,  (141203.53N)\r\n"
            " Airp. Longitude, (Long. sec.):  106-52-08.41W, (384728.41W)\r\n"
            "\r\n"
            " --1 Runway-- \r\n"
            "\r\n"
            " Fuel Available:    \r\n"
            " Bottled Oxygen Type: \r\n"
            " Bulk Oxygen Type:    \r\n"
            "\r\n"
            " UNICOM Frequency:  118.85\r\n"
            "----------------------------------------------------------------------\r\n"
            "Runway \u00bb\u00bb\u00bb\u00bb\u00bb\u00bb\u00bb\u00bb\u00bb\u00bb\u00bb\u00bb 15/33 "
            "\u00ab\u00ab\u00ab\u00ab\u00ab\u00ab\u00ab\u00ab\u00ab\u00ab\u00ab\u00ab\r\n"
            "       Length: 8006\r\n"
            "       Width:  100\r\n"
            "    Surface  Type(Condition): \r\n"
            "\r\n"
            "     Runway 15\r\n"
            "        Magn./True Heading:  152 / 160\r\n"
            "        Runway Slope: 1.75 % (Up)\r\n"
            "     Runway 33\r\n"
            "        Magn./True Heading:  332 / 340\r\n"
            "        Runway Slope: -1.75 % (Down)\r\n");
  // A zero-based offset: the label, its spaces and the opening bracket take 21 characters, so the
  // identifier begins at index 21.
  EXPECT_EQ(r.id_start, 21);
  EXPECT_EQ(r.id_length, 4);
  EXPECT_EQ(r.text.substr(21, 4), "KASE");
  // The variation of 8E is subtracted from the true headings: 160 - 8 = 152 and 340 - 8 = 332.
  EXPECT_DOUBLE_EQ(r.ends.EndMagHdg[1], 152);
  EXPECT_DOUBLE_EQ(r.ends.EndMagHdg[2], 332);
  EXPECT_DOUBLE_EQ(r.ends.EndSlope[1], 1.75);
  EXPECT_DOUBLE_EQ(r.ends.EndSlope[2], -1.75);
}

} // namespace
} // namespace zarn
