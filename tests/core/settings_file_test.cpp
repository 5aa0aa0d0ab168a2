/*
 * Tests that the settings file is written as 61 lines at fixed positions and read back value by
 * value, with the design state filling in for what is absent or malformed. Sample() and
 * kSampleFile are two forms of the same settings, one as values and one as text, and must be
 * changed together. Most tests alter the text, pass it through ReadSettings or ParseSettings, and
 * compare the outcome by serialising it again. ReadSettings also reports which lines were read,
 * which tells a default that was kept from an equal value that was in the file.
 */
#include "core/settings_file.h"

#include <gtest/gtest.h>

#include "core/seqfile.h"
#include "tests/support/hostile_texts.h"

namespace zarn {
namespace {

// A saved file with every value away from its default.
SettingsValues Sample() {
  SettingsValues v;
  v.StartupFlag = false;
  v.ShowLicence = false;
  v.PageNo = 7; // written as 1 whatever it was
  v.CalcMode = "Landing";
  v.NightView = true;
  // The boxes are numbered from 1, so the empty first entry only fills index 0 and is never
  // copied.
  const char *to[] = {"",    "1200", "90",  "8500", "-0.5",  "29.92", "-3",
                      "270", "12",   "300", "5000", "txt11", "txt12", "34000"};
  for (int i = 1; i <= 13; ++i)
    v.TakeoffBox[i] = to[i];
  v.ObsSIDMode = 1;
  v.UseProposedWeight = 0;
  v.TakeoffFlapsDeg = 12;
  v.TakeoffEAIOn = 1;
  v.TakeoffSDIOn = 1;
  v.TakeoffTROperative = 0;
  v.TakeoffASKOperative = 1;
  v.TakeoffABOperative = 1;
  v.TakeoffRunwayCondition = 1;
  v.LandingRunwayCondition = 3;
  v.LandingEAIOn = 1;
  v.LandingSDIOn = 0;
  v.LandingASKOperative = 1;
  for (int i = 1; i <= 9; ++i)
    v.LandingBox[i] = std::to_string(i * 11);
  v.TakeoffInfo = "Brenvik Intl, Norland";
  v.LandingInfo = "Airport Name, Location";
  v.LastArptID = "BRVK";
  return v;
}

// Values are found by position: takeoff box i is on line i + 10 and landing box i on line i + 49.
// Texts are quoted, truth values stand between # signs and integers are bare. Adding or removing a
// line here shifts the line numbers used throughout these tests.
const char kSampleFile[] = "#FALSE#\r\n"
                           "#FALSE#\r\n"
                           "1\r\n"
                           "\"Landing\"\r\n"
                           "#TRUE#\r\n"
                           "0\r\n"
                           "0\r\n"
                           "0\r\n"
                           "\"item 9\"\r\n"
                           "\"Takeoff Text\"\r\n"
                           "\"1200\"\r\n"
                           "\"90\"\r\n"
                           "\"8500\"\r\n"
                           "\"-0.5\"\r\n"
                           "\"29.92\"\r\n"
                           "\"-3\"\r\n"
                           "\"270\"\r\n"
                           "\"12\"\r\n"
                           "\"300\"\r\n"
                           "\"5000\"\r\n"
                           "\"txt11\"\r\n"
                           "\"txt12\"\r\n"
                           "\"34000\"\r\n"
                           "1\r\n"
                           "0\r\n"
                           "\"Takeoff Config\"\r\n"
                           "12\r\n"
                           "1\r\n"
                           "1\r\n"
                           "0\r\n"
                           "1\r\n"
                           "1\r\n"
                           "\r\n"
                           "\"-Contam TO:-\"\r\n"
                           "1\r\n"
                           "\"-ABCDEFG1-\"\r\n"
                           "\"Landing Data\"\r\n"
                           "\"-ABCDEFG2-\"\r\n"
                           "\"------------\"\r\n"
                           "\"-ABCDEFG3-\"\r\n"
                           "\"-Land Contam-\"\r\n"
                           "3\r\n"
                           "\"-Land AIS-\"\r\n"
                           "1\r\n"
                           "\"-Land SDI-\"\r\n"
                           "0\r\n"
                           "\"-Land ASKL-\"\r\n"
                           "1\r\n"
                           "\"Landing Textboxes\"\r\n"
                           "\"11\"\r\n"
                           "\"22\"\r\n"
                           "\"33\"\r\n"
                           "\"44\"\r\n"
                           "\"55\"\r\n"
                           "\"66\"\r\n"
                           "\"77\"\r\n"
                           "\"88\"\r\n"
                           "\"99\"\r\n"
                           "\"Brenvik Intl, Norland\"\r\n"
                           "\"Airport Name, Location\"\r\n"
                           "\"BRVK\"\r\n";

// The sample file with one line replaced.
std::string SampleWithLine(int line, const std::string &text) {
  // The line number counts from 1 as in the file, while the vector counts from 0; it must lie
  // within 1 to 61, since the index is not checked. The text goes in as given, so quotes must be
  // part of it where the line needs them.
  auto lines = SplitLines(kSampleFile);
  lines[line - 1] = text;
  std::string file;
  for (const auto &l : lines)
    file += l + "\r\n";
  return file;
}

void ExpectSame(const SettingsValues &a, const SettingsValues &b) {
  // Serialising both compares every value the file carries but line 5,
  // which a load discards.
  SettingsValues x = a, y = b;
  x.NightView = y.NightView = false;
  x.PageNo = y.PageNo = 1;
  EXPECT_EQ(SerializeSettings(x), SerializeSettings(y));
}

TEST(SettingsFile, WritesEveryLineInItsForm) {
  const std::string file = SerializeSettings(Sample());
  EXPECT_EQ(file, kSampleFile);
  // The break that ends the last line does not count as the start of a 62nd, empty line.
  EXPECT_EQ(SplitLines(file).size(), 61u);
}

TEST(SettingsFile, DesignStateFile) {
  const auto lines = SplitLines(SerializeSettings(SettingsValues{}));
  ASSERT_EQ(lines.size(), 61u);
  EXPECT_EQ(lines[0], "#TRUE#");
  EXPECT_EQ(lines[1], "#TRUE#");
  EXPECT_EQ(lines[3], "\"Takeoff\"");
  EXPECT_EQ(lines[4], "#FALSE#");
  for (int n = 11; n <= 23; ++n)
    EXPECT_EQ(lines[n - 1], "\"0\"") << "line " << n;
  EXPECT_EQ(lines[23], "0"); // neither SID nor obstacle
  EXPECT_EQ(lines[24], "1"); // proposed weight ticked
  EXPECT_EQ(lines[26], "0"); // flaps 0
  // This line is wholly empty, unlike an empty text such as the last line, which is written as a
  // pair of quotes.
  EXPECT_EQ(lines[32], "");  // line 33
  EXPECT_EQ(lines[34], "0"); // "Dry Runway"
  EXPECT_EQ(lines[38], "\"------------\"");
  EXPECT_EQ(lines[58], "\"Airport Name, Location\"");
  EXPECT_EQ(lines[59], "\"Airport Name, Location\"");
  EXPECT_EQ(lines[60], "\"\"");
}

// Having no flap option is a state of its own in memory but not in the file: an empty line reads
// as the integer 0, so the state does not survive a save and a load.
TEST(SettingsFile, NoFlapOptionWritesAnEmptyLineThatReadsAsFlaps0) {
  SettingsValues v;
  v.TakeoffFlapsDeg.reset();
  const std::string file = SerializeSettings(v);
  EXPECT_EQ(SplitLines(file)[26], "");
  EXPECT_EQ(ParseSettings(file).TakeoffFlapsDeg, 0);
}

TEST(SettingsFile, RoundTrip) {
  const SettingsRead r = ReadSettings(kSampleFile);
  // The present array is indexed by file line, from 1 to 61, and also covers the lines that hold
  // fixed captions rather than values.
  for (int n = 1; n <= 61; ++n)
    EXPECT_TRUE(r.present[n]) << "line " << n;
  ExpectSame(r.values, Sample());
  EXPECT_EQ(r.values.TakeoffFlapsDeg, 12);
  EXPECT_EQ(r.values.TakeoffInfo, "Brenvik Intl, Norland"); // the comma stays inside
  EXPECT_FALSE(r.values.NightView);                         // line 5 is discarded
  // Text lines are only unquoted: an inner quote stays, nothing shifts.
  SettingsValues q;
  // Written as "29"92" with its outer quotes, of which the reader strips just the first and the
  // last. Box 6 is checked as well, because a text split at the inner quote would push a wrong
  // value into it.
  q.TakeoffBox[5] = "29\"92";
  q.LastArptID = "X";
  const SettingsValues back = ParseSettings(SerializeSettings(q));
  EXPECT_EQ(back.TakeoffBox[5], "29\"92");
  EXPECT_EQ(back.TakeoffBox[6], "0");
  EXPECT_EQ(back.LastArptID, "X");
}

TEST(SettingsFile, LineBreakInATextDoesNotShiftLaterLines) {
  SettingsValues v;
  v.TakeoffInfo = "Brenvik\r\nNorland";
  const std::string file = SerializeSettings(v);
  EXPECT_EQ(SplitLines(file).size(), 61u);
  EXPECT_EQ(ParseSettings(file).TakeoffInfo, "Brenvik  Norland");
}

// The binder asks whether a value was read by the value itself: each value
// answers for its own line, every box element for its own.
TEST(SettingsFile, PresenceIsAskedByValue) {
  auto lines = SplitLines(kSampleFile);
  std::string first30;
  for (int n = 0; n < 30; ++n)
    first30 += lines[n] + "\r\n";
  const SettingsRead r = ReadSettings(first30);
  // This must be a reference: Has recognises a value by where it lies inside the result, so a
  // member of a copied SettingsValues would not be found.
  const SettingsValues &v = r.values;
  EXPECT_TRUE(r.Has(v.StartupFlag));
  EXPECT_TRUE(r.Has(v.CalcMode));
  EXPECT_TRUE(r.Has(v.TakeoffBox[1]));
  EXPECT_TRUE(r.Has(v.TakeoffBox[13]));
  EXPECT_TRUE(r.Has(v.ObsSIDMode));
  EXPECT_TRUE(r.Has(v.TakeoffTROperative));
  EXPECT_FALSE(r.Has(v.TakeoffASKOperative));
  EXPECT_FALSE(r.Has(v.TakeoffRunwayCondition));
  EXPECT_FALSE(r.Has(v.LandingBox[1]));
  EXPECT_FALSE(r.Has(v.LastArptID));
  const SettingsRead whole = ReadSettings(kSampleFile);
  EXPECT_TRUE(whole.Has(whole.values.LandingBox[9]));
  EXPECT_TRUE(whole.Has(whole.values.LastArptID));
  // Equal in value to members such as UseProposedWeight, which is 0 in the sample, yet not part of
  // the result, so a comparison by content would wrongly find it.
  const int elsewhere = 0;
  EXPECT_FALSE(whole.Has(elsewhere)) << "not a value of the file";
}

// A file that is missing or ends early: what is there is read, the rest keeps
// the design state.
TEST(SettingsFile, ShortFileKeepsDefaultsForMissingLines) {
  // An empty text stands for a missing file here and must give exactly the design state.
  EXPECT_EQ(SerializeSettings(ParseSettings("")), SerializeSettings(SettingsValues{}));
  auto lines = SplitLines(kSampleFile);
  std::string first30;
  for (int n = 0; n < 30; ++n)
    first30 += lines[n] + "\r\n";
  const SettingsRead r = ReadSettings(first30);
  EXPECT_TRUE(r.present[30]);
  EXPECT_FALSE(r.present[31]);
  EXPECT_EQ(r.values.CalcMode, "Landing");
  EXPECT_EQ(r.values.TakeoffBox[13], "34000");
  EXPECT_EQ(r.values.TakeoffTROperative, 0);
  // The sample has 1 on this line, so the 0 can only come from the design state. The landing
  // runway condition below works the same way with 3 in the sample.
  EXPECT_EQ(r.values.TakeoffASKOperative, 0); // line 31 missing
  EXPECT_EQ(r.values.LandingRunwayCondition, 0);
  EXPECT_EQ(r.values.TakeoffInfo, "Airport Name, Location");
}

TEST(SettingsFile, MalformedLineKeepsItsDefaultOnly) {
  const SettingsValues d;
  struct {
    const char *name;
    int line;
    std::string text;
    // Puts the one affected field of the expected sample back to its default. The other fields
    // keep their sample values, so the comparison also fails if a bad line disturbs its
    // neighbours.
    void (*expect_default)(SettingsValues &, const SettingsValues &);
  } cases[] = {
      {"truth value", 2, "maybe",
       [](SettingsValues &v, const SettingsValues &d) { v.ShowLicence = d.ShowLicence; }},
      {"integer", 25, "one",
       [](SettingsValues &v, const SettingsValues &d) {
         v.UseProposedWeight = d.UseProposedWeight;
       }},
      {"16-bit overflow", 28, "70000",
       [](SettingsValues &v, const SettingsValues &d) { v.TakeoffEAIOn = d.TakeoffEAIOn; }},
      {"quoted flap line", 27, "\"12\"",
       [](SettingsValues &v, const SettingsValues &d) { v.TakeoffFlapsDeg = d.TakeoffFlapsDeg; }},
      // Digits beyond the range of a double are no number (never 0).
      {"beyond a double", 28, std::string(400, '9'),
       [](SettingsValues &v, const SettingsValues &d) { v.TakeoffEAIOn = d.TakeoffEAIOn; }},
      {"beyond a double, negative", 42, "-" + std::string(400, '9'),
       [](SettingsValues &v, const SettingsValues &d) {
         v.LandingRunwayCondition = d.LandingRunwayCondition;
       }},
      {"exponent", 24, "1e400",
       [](SettingsValues &v, const SettingsValues &d) { v.ObsSIDMode = d.ObsSIDMode; }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const SettingsRead r = ReadSettings(SampleWithLine(c.line, c.text));
    // A line that is there but cannot be read counts as not present. This check matters where the
    // default equals what a wrong reading might give, because the values alone could not tell the
    // two apart.
    EXPECT_FALSE(r.present[c.line]);
    SettingsValues expected = Sample();
    c.expect_default(expected, d);
    ExpectSame(r.values, expected);
  }
}

// Values a control cannot show are kept for the binder to ignore, except the
// list indexes and the climb-requirement mode, which are made showable.
TEST(SettingsFile, OutOfRangeValues) {
  // These lines are well-formed integers whose value is out of range. The mode accepts 0 to 2, the
  // takeoff list 0 to 4 and the landing list −1 to 4; outside those the value becomes 0. Other
  // integer fields are passed on unchanged, such as −7 for TakeoffSDIOn.
  struct {
    const char *name;
    int line;
    const char *text;
    // A pointer to member lets one loop check a different field in each case.
    int SettingsValues::*field;
    int expected;
  } cases[] = {
      {"proposed weight 2 (unticks the box)", 25, "2", &SettingsValues::UseProposedWeight, 2},
      {"option line -7", 29, "-7", &SettingsValues::TakeoffSDIOn, -7},
      {"mode 3 taken as neither", 24, "3", &SettingsValues::ObsSIDMode, 0},
      {"mode 2", 24, "2", &SettingsValues::ObsSIDMode, 2},
      {"takeoff list -1 taken as dry", 35, "-1", &SettingsValues::TakeoffRunwayCondition, 0},
      {"takeoff list 5 taken as dry", 35, "5", &SettingsValues::TakeoffRunwayCondition, 0},
      {"takeoff list 4", 35, "4", &SettingsValues::TakeoffRunwayCondition, 4},
      {"landing list -1 kept", 42, "-1", &SettingsValues::LandingRunwayCondition, -1},
      {"landing list -2 taken as dry", 42, "-2", &SettingsValues::LandingRunwayCondition, 0},
      {"landing list 7 taken as dry", 42, "7", &SettingsValues::LandingRunwayCondition, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const SettingsRead r = ReadSettings(SampleWithLine(c.line, c.text));
    // Present stays true even where the value was replaced by 0, since the line itself could be
    // read; compare the malformed lines above, where it is false.
    EXPECT_TRUE(r.present[c.line]);
    EXPECT_EQ(r.values.*c.field, c.expected);
  }
  EXPECT_EQ(ParseSettings(SampleWithLine(27, "5")).TakeoffFlapsDeg, 5); // selects no flap option
}

TEST(SettingsFile, LoneLineFeedsAndMissingFinalBreakAreRead) {
  std::string file = kSampleFile;
  std::string lf;
  for (char c : file)
    if (c != '\r')
      lf += c;
  // With the carriage returns gone the last character is a line feed. Dropping it leaves the final
  // line, "BRVK", ended by the end of the text alone.
  lf.pop_back();
  ExpectSame(ParseSettings(lf), Sample());
}

} // namespace
} // namespace zarn

namespace zarn {

// Every hostile text on every line, and hostile whole files: the reader
// never crashes, keeps the lists and the mode showable, and what it read is
// written back in a form it reads back the same (writer and reader agree).
TEST(SettingsFile, HostileLinesAndFilesAreTakenSafely) {
  // Whole files with no usable structure: no text at all, far more lines than expected, one line
  // of a mebibyte, lone carriage returns, and zero bytes, which the count-based constructor keeps
  // in the string.
  std::vector<std::string> files = {"", std::string(10000, '\n'), std::string(1 << 20, 'x'),
                                    std::string(61, '\r'), std::string(200, '\0')};
  const auto sample = SplitLines(kSampleFile);
  for (const std::string &text : test::HostileTexts())
    for (int line = 1; line <= kSettingsLines; ++line)
      files.push_back(SampleWithLine(line, text));
  for (const std::string &file : files) {
    const SettingsRead r = ReadSettings(file);
    const SettingsValues &v = r.values;
    // The same limits as in the out-of-range test, now required after any input. ASSERT ends the
    // test at the first file that breaks one.
    ASSERT_GE(v.ObsSIDMode, 0);
    ASSERT_LE(v.ObsSIDMode, 2);
    ASSERT_GE(v.TakeoffRunwayCondition, 0);
    ASSERT_LE(v.TakeoffRunwayCondition, 4);
    ASSERT_GE(v.LandingRunwayCondition, -1);
    ASSERT_LE(v.LandingRunwayCondition, 4);
    const std::string written = SerializeSettings(v);
    ASSERT_EQ(SplitLines(written).size(), 61u);
    // The first read may replace or drop parts of a hostile file, so the output is not compared
    // with the input. What must hold is that a second read and write changes nothing more.
    ASSERT_EQ(SerializeSettings(ParseSettings(written)), written);
  }
}

} // namespace zarn
