/*
 * Tests the search for an airport by its identifier and the stored file format beneath it.
 * FirstSearch finds the airport line, then gathers the runway lines that carry the same key, and
 * the tests inspect the AirportSearch it fills. Most of them work on small files that the fixture
 * writes into a temporary folder, shifted like the real ones. The last test walks through the
 * shipped files and checks that they keep the rules the search depends on.
 */
#include "airport_db/airport_search.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

#include "airport_db/db_format.h"
#include "core/seqfile.h"

#include "db_fixture.h"

namespace zarn {
namespace {

using testing::AirportLine;
using testing::DbFolder;
using testing::RunwayLine;

class AirportSearchTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The second field is the key that ties an airport to its runways, the third the identifier
    // searched for. KNRW has key 4, which no runway line uses, and KDUP occurs under two keys. The
    // empty line and the one without a comma must be passed over without ending the search.
    db_.WriteStored("Dvbhp1.hlp",
                    {
                        AirportLine("1", "KASE", "Y", "Aspen's Field"),
                        "",
                        AirportLine("2", "KDUP", "N", "First of two"),
                        AirportLine("3", "KDUP", "", "Second of two"),
                        AirportLine("4", "KNRW", "Maybe"),
                        "no comma on this line",
                        // 25 fields: slot 23 ends up with the 25th.
                        "a,5,K25F,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,last,trailing",
                        "a,6,KCTL,d,e,f,g,Con\x01trol\x1f"
                        "led,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,",
                        AirportLine("9", "KLST", "", "Last line"),
                    });
    // The three runways of key 1 are deliberately apart, so a search that stopped at the first
    // line of another key would miss two of them. The runway of key 9 closes the file to show that
    // its last line counts.
    db_.WriteStored("Dvbhp2.hlp", {
                                      RunwayLine("1", "8006", "15", "33"),
                                      RunwayLine("2", "5000", "09", "27"),
                                      "",
                                      RunwayLine("1", "3000", "0'7\x02", "25"),
                                      RunwayLine("6", "4000", "01", "19"),
                                      "1,22 fields,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,",
                                      RunwayLine("3", "1", "a", "b"),
                                      RunwayLine("9", "7000", "18", "36"),
                                  });
  }
  AirportSearch Search(const std::string &key) {
    AirportSearch s;
    EXPECT_EQ(FirstSearch(key, db_.Path("Dvbhp1.hlp"), db_.Path("Dvbhp2.hlp"), s),
              DbReadError::None);
    return s;
  }
  // The test framework builds a new fixture for each test, so each starts with a fresh folder,
  // which the destructor removes.
  DbFolder db_{"search"};
};

TEST_F(AirportSearchTest, KeyMatchesTheWholeIdentifierExactly) {
  // Neither case nor blanks are adjusted, and a beginning such as "KAS" is not enough. The empty
  // key must not match the empty line in the file.
  struct Case {
    const char *key;
    bool found;
  } cases[] = {{"KASE", true}, {"kase", false}, {" KASE", false}, {"KASE ", false},
               {"KAS", false}, {"", false},     {"KLST", true},   {"ZZZZ", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.key);
    const AirportSearch s = Search(c.key);
    EXPECT_EQ(s.ArptNotFound, c.found ? 0 : -1);
    if (!c.found) {
      EXPECT_EQ(s.AirportRec[3], "");
      EXPECT_EQ(s.NumRunways, 0);
      EXPECT_EQ(s.RwyNotFound, -1);
    }
  }
}

TEST_F(AirportSearchTest, FirstOfTwoLinesWithOneIdentifierWins) {
  // The choice also decides the runways, as the two lines carry different keys, 2 and 3.
  EXPECT_EQ(Search("KDUP").AirportRec[8], "First of two");
}

TEST_F(AirportSearchTest, RunwaysSpreadThroughTheFileComeInFileOrder) {
  const AirportSearch s = Search("KASE");
  ASSERT_EQ(s.NumRunways, 3);
  EXPECT_EQ(s.RwyNotFound, 0);
  EXPECT_EQ(s.RwyField[1][2], "8006");
  EXPECT_EQ(s.RwyField[2][2], "3000");
  EXPECT_EQ(s.RwyField[3][2], "22 fields");
  // Apostrophe and control character gone from the runway field.
  EXPECT_EQ(s.RwyField[2][5], "07");
  // A line of 22 fields leaves fields 23 to 26 empty.
  EXPECT_EQ(s.RwyField[3][22], "x");
  EXPECT_EQ(s.RwyField[3][23], "");
  EXPECT_EQ(s.RwyField[3][26], "");
  EXPECT_EQ(s.RwyField[4][2], ""); // nothing beyond the count
}

TEST_F(AirportSearchTest, LastLinesOfBothFilesAreRead) {
  const AirportSearch s = Search("KLST");
  EXPECT_EQ(s.AirportRec[8], "Last line");
  ASSERT_EQ(s.NumRunways, 1);
  EXPECT_EQ(s.RwyField[1][5], "18");
}

TEST_F(AirportSearchTest, AirportWithoutRunwayLines) {
  const AirportSearch s = Search("KNRW");
  // The two marks are independent: the airport counts as found although no runway does.
  EXPECT_EQ(s.ArptNotFound, 0);
  EXPECT_EQ(s.NumRunways, 0);
  EXPECT_EQ(s.RwyNotFound, -1);
}

TEST_F(AirportSearchTest, NotamServiceLetters) {
  // Y and N are spelled out; other text, such as "Maybe", and an empty field pass unchanged.
  struct Case {
    const char *key, *field18;
  } cases[] = {{"KASE", "Yes"}, {"KDUP", "No"}, {"KNRW", "Maybe"}, {"KLST", ""}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Search(c.key).AirportRec[18], c.field18);
  }
}

TEST_F(AirportSearchTest, FieldRules) {
  // An apostrophe stays in an airport field.
  EXPECT_EQ(Search("KASE").AirportRec[8], "Aspen's Field");
  // 25 fields: 1..22 in order, slot 23 holds the 25th; text after the last comma is lost.
  const AirportSearch wide = Search("K25F");
  // Fields 23, 24 and 25 ("w", "x" and "last") are written to slot 23 in turn, so the final one
  // remains. A field ends at its comma, which is why "trailing" is dropped.
  EXPECT_EQ(wide.AirportRec[22], "v");
  EXPECT_EQ(wide.AirportRec[23], "last");
  // Control characters disappear and the text around them joins up.
  EXPECT_EQ(Search("KCTL").AirportRec[8], "Controlled");
}

TEST_F(AirportSearchTest, EveryRecordSlotEmptiedBetweenSearches) {
  AirportSearch s;
  FirstSearch("KASE", db_.Path("Dvbhp1.hlp"), db_.Path("Dvbhp2.hlp"), s);
  // The same object is searched again on purpose. KNRW has no runways, so a slot not emptied would
  // still show the 8006 of KASE.
  FirstSearch("KNRW", db_.Path("Dvbhp1.hlp"), db_.Path("Dvbhp2.hlp"), s);
  EXPECT_EQ(s.NumRunways, 0);
  EXPECT_EQ(s.RwyField[1][2], "");
  FirstSearch("NONE", db_.Path("Dvbhp1.hlp"), db_.Path("Dvbhp2.hlp"), s);
  EXPECT_EQ(s.AirportRec[8], "");
}

TEST(AirportSearchLimits, TenRunwaysKeptOfMore) {
  DbFolder db("search_ten");
  db.WriteStored("Dvbhp1.hlp", {AirportLine("7", "KBIG")});
  std::vector<std::string> rwys;
  // The lengths number the lines, so 10000 in slot 10 proves that the first ten were kept and the
  // lines with 11000 and 12000 dropped.
  for (int i = 1; i <= 12; ++i)
    rwys.push_back(RunwayLine("7", std::to_string(1000 * i), "01", "19"));
  db.WriteStored("Dvbhp2.hlp", rwys);
  AirportSearch s;
  FirstSearch("KBIG", db.Path("Dvbhp1.hlp"), db.Path("Dvbhp2.hlp"), s);
  EXPECT_EQ(s.NumRunways, 10);
  EXPECT_EQ(s.RwyField[10][2], "10000");
}

TEST(AirportSearchLimits, MissingFilesAreNamedNotFatal) {
  DbFolder db("search_missing");
  AirportSearch s;
  // Both files are missing here, and the airport file is the one reported.
  EXPECT_EQ(FirstSearch("KASE", db.Path("Dvbhp1.hlp"), db.Path("Dvbhp2.hlp"), s),
            DbReadError::AirportFile);
  EXPECT_EQ(s.ArptNotFound, -1);
  db.WriteStored("Dvbhp1.hlp", {AirportLine("1", "KASE")});
  // The airport line exists this time, but without the runway file the result must stay empty and
  // not found, rather than half filled.
  EXPECT_EQ(FirstSearch("KASE", db.Path("Dvbhp1.hlp"), db.Path("Dvbhp2.hlp"), s),
            DbReadError::RunwayFile);
  EXPECT_EQ(s.ArptNotFound, -1);
  EXPECT_EQ(s.AirportRec[3], "");
}

TEST(DbFormat, ByteBelowTheShiftAndHighCharacters) {
  // Stored 0x00 is plain 249 (u with grave); » (187) reads back as UTF-8.
  std::vector<std::string> rec;
  // Storing adds the shift to each character, modulo 256. Plain 249 stored as 0 means a shift of
  // 7, since 249 + 7 = 256. The record is read without its line end, so the last two bytes, CR and
  // LF, are cut off.
  const std::string stored = StoreLine("\xC2\xBB,");
  ASSERT_TRUE(
      ReadRecord(std::string(1, '\0') + stored.substr(0, stored.size() - 2), 2, false, rec));
  EXPECT_EQ(rec[1], "\xC3\xB9\xC2\xBB");
}

TEST(DbFormat, DatabaseTextCheck) {
  // The minimum counts fields closed by a comma, and more are allowed. Five bytes of "a,b,c,d"
  // leave "a,b,c" with two commas and no line end, so the cut line fails. The error page is
  // shifted correctly but has no comma, so it fails even with a minimum of 1.
  struct Case {
    const char *name;
    std::string content;
    int min_fields;
    bool ok;
  } cases[] = {
      {"airport lines", StoreLine("a,b,c,") + StoreLine("d,e,f,g,"), 3, true},
      {"empty lines between", StoreLine("a,b,c,") + "\r\n" + StoreLine("a,b,c,"), 3, true},
      {"too few fields", StoreLine("a,b,c,") + StoreLine("a,b,"), 3, false},
      {"cut mid-line", StoreLine("a,b,c,") + StoreLine("a,b,c,d").substr(0, 5), 3, false},
      {"nothing", "", 1, false},
      {"plain text, not shifted", "a,b,c,\r\n", 3, false},
      {"error page", StoreLine("<html>404 Not Found</html>"), 1, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsDatabaseText(c.content, c.min_fields), c.ok);
  }
}

} // namespace
} // namespace zarn

namespace zarn {
namespace {

// The shipped database: every line a whole record, every runway belonging to
// an airport, identifiers the box can type, and installable by the updater.
TEST(ShippedDatabase, WholeRecordsAndMatchingKeys) {
  const auto airports = ReadWholeFile(ZARN_DATA_DIR "/Dvbhp1.hlp");
  const auto runways = ReadWholeFile(ZARN_DATA_DIR "/Dvbhp2.hlp");
  // Both results are dereferenced from here on, so a file that could not be read has to end the
  // test.
  ASSERT_TRUE(airports && runways);
  EXPECT_TRUE(IsDatabaseText(*airports, kAirportFieldsToInstall));
  EXPECT_TRUE(IsDatabaseText(*runways, kRunwayFieldsToInstall));
  std::set<std::string> keys, idents;
  std::vector<std::string> rec;
  for (std::string_view line : StoredLines(*airports)) {
    ASSERT_TRUE(ReadRecord(line, 30, false, rec));
    // Counted on the stored bytes, where a comma is 44 + 7 = 51. The sum is an int and is cast
    // back to char to compare with the characters of the line.
    ASSERT_EQ(std::count(line.begin(), line.end(), static_cast<char>(',' + DbCodeShift)), 23);
    // A repeated key would give two airports the same runways, and a repeated identifier would
    // hide the later airport, as the first match wins.
    EXPECT_TRUE(keys.insert(rec[2]).second) << rec[2];
    EXPECT_TRUE(idents.insert(rec[3]).second) << rec[3];
    EXPECT_EQ(rec[3].find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
    EXPECT_NE(rec[13], "") << rec[3];
    // A variation without a letter is taken as west, which would turn an eastern one the wrong
    // way.
    EXPECT_NE(rec[14].find_first_of("EW"), std::string::npos) << rec[3];
  }
  // Has to follow the airport loop, which collects the keys looked up here.
  for (std::string_view line : StoredLines(*runways)) {
    ASSERT_TRUE(ReadRecord(line, 30, true, rec));
    ASSERT_EQ(std::count(line.begin(), line.end(), static_cast<char>(',' + DbCodeShift)), 26);
    EXPECT_TRUE(keys.count(rec[1])) << rec[1];
    EXPECT_NE(rec[5], "");
    EXPECT_NE(rec[12], "");
  }
  // An exact count, so replacing the shipped files with another edition may require a new number.
  EXPECT_EQ(idents.size(), 9029u);
}

} // namespace
} // namespace zarn
