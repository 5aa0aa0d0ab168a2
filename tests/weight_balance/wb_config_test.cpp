#include "weight_balance/wb_config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "core/seqfile.h"
#include "tests/support/hostile_texts.h"
#include "weight_balance/wb_go.h"

namespace zarn {

namespace fs = std::filesystem;

namespace {

/// A program folder of its own for each test.
class WBConfigFiles : public ::testing::Test {
protected:
  void SetUp() override {
    ResetState();
    dir_ = fs::temp_directory_path() /
           ("zarn_wbconfig_" + std::to_string(::getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    folder_ = dir_.string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char *name) const { return (dir_ / name).string(); }
  std::string Read(const char *name) const { return ReadWholeFile(Path(name)).value_or("none"); }

  fs::path dir_;
  std::string folder_;
};

/// A configuration with texts that a careless format would lose.
WBConfig Awkward() {
  WBConfig c = ShippedWBConfig();
  c.SeatName[3] = "Club, forward";
  c.SeatName[4] = "The \"VIP\" seat";
  c.SeatName[5] = "\"Quoted\"";
  c.SeatLoad[6] = "";
  c.Fuel[3] = "";
  c.BaggArm[2] = "480.25";
  c.NumSeats = 5;
  c.NumBaggAreas = 2;
  return c;
}

} // namespace

TEST_F(WBConfigFiles, RoundTripKeepsEveryStationAndText) {
  const WBConfig c = Awkward();
  const std::string text = SerializeWBConfig(c);
  EXPECT_EQ(SplitLines(text).size(), 109u);
  EXPECT_EQ(SplitLines(text)[26], "\"Pilot\"");       // line 27: first seat name
  EXPECT_EQ(SplitLines(text)[50], "210");             // line 51: first seat arm, a number
  EXPECT_EQ(SplitLines(text)[31], "\"Club Seat 4\""); // a station not in use is stored too
  EXPECT_EQ(SplitLines(text)[7], "\"\"");             // an empty load: two quotes
  EXPECT_EQ(SplitLines(text)[107], "5");
  EXPECT_EQ(SplitLines(text)[108], "2");
  const auto back = ParseWBConfig(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, c);

  ASSERT_TRUE(WriteWBConfig(folder_, c));
  EXPECT_EQ(ReadWBConfig(folder_), c);
  EXPECT_EQ(Read(kWBConfigFile), text);
}

TEST_F(WBConfigFiles, QuotedAndPlainArmLinesGiveTheSameArms) {
  WBConfig c = Awkward();
  c.arms_as_numbers = false;
  const std::string quoted = SerializeWBConfig(c);
  EXPECT_EQ(SplitLines(quoted)[50], "\"210\"");
  c.arms_as_numbers = true;
  const std::string plain = SerializeWBConfig(c);
  ApplyWBConfigToState(*ParseWBConfig(quoted));
  const auto quoted_arms = State().SeatArmIn.v;
  const auto quoted_bagg = State().BaggArmIn.v;
  ResetState();
  ApplyWBConfigToState(*ParseWBConfig(plain));
  EXPECT_EQ(State().SeatArmIn.v, quoted_arms);
  EXPECT_EQ(State().BaggArmIn.v, quoted_bagg);
  EXPECT_EQ(State().BaggArmIn[2], 480.25);
  EXPECT_EQ(State().NumSeats, 5);
  EXPECT_EQ(State().NumBaggAreas, 2);
}

TEST_F(WBConfigFiles, MissingOrShortFileGivesTheShippedConfiguration) {
  EXPECT_EQ(ReadWBConfig(folder_), ShippedWBConfig()); // no file
  std::string text = SerializeWBConfig(Awkward());
  text.resize(text.rfind("5\r\n")); // 107 lines
  ASSERT_TRUE(WriteFileAtomic(Path(kWBConfigFile), text));
  EXPECT_FALSE(ParseWBConfig(text).has_value());
  EXPECT_EQ(ReadWBConfig(folder_), ShippedWBConfig());
  ASSERT_TRUE(WriteFileAtomic(Path(kWBConfigFile), ""));
  EXPECT_EQ(ReadWBConfig(folder_), ShippedWBConfig());
  // Not a regular file: read as missing, without waiting on the pipe.
  fs::remove(Path(kWBConfigFile));
  ASSERT_EQ(::mkfifo(Path(kWBConfigFile).c_str(), 0600), 0);
  EXPECT_EQ(ReadWBConfig(folder_), ShippedWBConfig());
  EXPECT_FALSE(BackupWBConfig(folder_));
  fs::remove(Path(kWBConfigFile));
  fs::create_directory(Path(kWBConfigFile));
  EXPECT_EQ(ReadWBConfig(folder_), ShippedWBConfig());
  fs::create_directory(Path(kWBConfigBackupFile));
  EXPECT_FALSE(RestoreWBConfig(folder_));
}

TEST_F(WBConfigFiles, DamagedValuesChangeOnlyWhatTheyHold) {
  const std::string huge(400, '9');
  const struct {
    std::string name, seats_line, bagg_line;
    int seats, bagg; // -1: the count in force stays
  } cases[] = {
      {"in range", "12", "4", 12, 4},
      {"none in use", "0", "0", 1, 1},
      {"above the capacities", "99", "11", 24, 10},
      {"negative", "-3", "-1", 1, 1},
      {"not numbers", "x", "1;2", -1, -1},
      {"empty", "", "\"\"", 1, 1},
      {"quoted", "\"7\"", "\"2\"", 7, 2},
      {"beyond a double", huge, "-" + huge, -1, -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    auto lines = SplitLines(SerializeWBConfig(ShippedWBConfig()));
    lines[51] = "not an arm"; // seat 2's arm
    lines[107] = c.seats_line;
    lines[108] = c.bagg_line;
    std::string text;
    for (const auto &l : lines)
      text += l + "\r\n";
    const auto cfg = ParseWBConfig(text);
    ASSERT_TRUE(cfg.has_value());
    ResetState();
    State().NumSeats = 6;
    State().NumBaggAreas = 3;
    State().SeatArmIn[2] = 123;
    ApplyWBConfigToState(*cfg);
    EXPECT_EQ(State().NumSeats, c.seats < 0 ? 6 : c.seats);
    EXPECT_EQ(State().NumBaggAreas, c.bagg < 0 ? 3 : c.bagg);
    EXPECT_EQ(State().SeatArmIn[2], 123); // kept
    EXPECT_EQ(State().SeatArmIn[3], 330);
  }
}

// An arm too large for a double keeps the arm in force, as any arm that is not
// a number does; one too small to hold reads as 0.
TEST_F(WBConfigFiles, ArmBeyondADoubleKeepsTheArmInForce) {
  auto lines = SplitLines(SerializeWBConfig(ShippedWBConfig()));
  lines[51] = std::string(400, '9');                // seat 2
  lines[52] = "\"-" + std::string(400, '9') + "\""; // seat 3, quoted
  lines[94] = "0." + std::string(400, '0') + "1";   // baggage area 1
  std::string text;
  for (const auto &l : lines)
    text += l + "\r\n";
  State().SeatArmIn[2] = 123;
  State().SeatArmIn[3] = 456;
  State().BaggArmIn[1] = 789;
  ApplyWBConfigToState(*ParseWBConfig(text));
  EXPECT_EQ(State().SeatArmIn[2], 123);
  EXPECT_EQ(State().SeatArmIn[3], 456);
  EXPECT_EQ(State().BaggArmIn[1], 0);
}

TEST_F(WBConfigFiles, StationBoxesThenWindowWriter) {
  WBConfig c = ShippedWBConfig();
  c.SeatArm[1] = "";
  c.SeatArm[2] = "1.2.3";
  const struct {
    const char *seat_count, *bagg_count;
    int seats, bagg;
  } counts[] = {{"30", "10", 24, 10},
                {"0", "", 1, 1},
                {"", "0.4", 1, 1},
                {"12.5", "2.5", 12, 2},
                {"13.5", "3.5", 14, 4}};
  for (const auto &k : counts) {
    SCOPED_TRACE(k.seat_count);
    WBConfig boxes = c;
    TakeStationBoxes(boxes, k.seat_count, k.bagg_count);
    EXPECT_EQ(State().NumSeats, k.seats);
    EXPECT_EQ(State().NumBaggAreas, k.bagg);
    EXPECT_EQ(boxes.NumSeats, k.seats);
  }
  TakeStationBoxes(c, "10", "3");
  EXPECT_EQ(c.SeatArm[1], "0");
  EXPECT_EQ(State().SeatArmIn[1], 0);
  EXPECT_EQ(State().SeatArmIn[2], 1.2);
  EXPECT_EQ(SplitLines(SerializeWBConfig(c))[51], "\"1.2.3\"");
  // The window's writer then stores the number the station window took.
  TakeArmsAndCountsFromState(c);
  const auto lines = SplitLines(SerializeWBConfig(c));
  EXPECT_EQ(lines[50], "0");
  EXPECT_EQ(lines[51], "1.2");
  EXPECT_EQ(lines[52], "330");
}

TEST_F(WBConfigFiles, BackupAndRestore) {
  // No backup yet: restoring fails and leaves the configuration as it was.
  ASSERT_TRUE(WriteWBConfig(folder_, ShippedWBConfig()));
  const std::string shipped = Read(kWBConfigFile);
  EXPECT_FALSE(RestoreWBConfig(folder_));
  EXPECT_EQ(Read(kWBConfigFile), shipped);

  ASSERT_TRUE(BackupWBConfig(folder_));
  EXPECT_EQ(Read(kWBConfigBackupFile), shipped);
  ASSERT_TRUE(WriteWBConfig(folder_, Awkward()));
  ASSERT_TRUE(RestoreWBConfig(folder_));
  EXPECT_EQ(Read(kWBConfigFile), shipped);

  // A new backup replaces the old one byte for byte.
  ASSERT_TRUE(WriteFileAtomic(Path(kWBConfigFile), "anything\r\n"));
  ASSERT_TRUE(BackupWBConfig(folder_));
  EXPECT_EQ(Read(kWBConfigBackupFile), "anything\r\n");

  // With no configuration to copy the old backup stands.
  fs::remove(Path(kWBConfigFile));
  EXPECT_FALSE(BackupWBConfig(folder_));
  EXPECT_EQ(Read(kWBConfigBackupFile), "anything\r\n");
  // Nothing but the two files is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  EXPECT_FALSE(WriteWBConfig((dir_ / "missing").string(), ShippedWBConfig()));
}

TEST(WBConfigTexts, PromptsOfTheBackupButtons) {
  const std::string b(14, ' ');
  EXPECT_EQ(std::string(kWBBackupQuestion),
            "CAUTION!\r\nTHIS ACTION WILL OVERWRITE ANY PREVIOUS BACKUP FILE!" +
                std::string("\r\n\r\n\r\n") + std::string(7, ' ') + "WOULD YOU LIKE TO CONTINUE?");
  EXPECT_EQ(std::string(kWBRestoreQuestion),
            "YOU ARE ABOUT TO REPLACE THE CURRENT VALUES IN THIS FORM\r\nWITH THE ONES FROM A "
            "BACKUP FILE!\r\n\r\n\r\n\r\n" +
                b + "WOULD YOU LIKE TO CONTINUE?");
  EXPECT_EQ(std::string(kWBRestartQuestion),
            "YOU MUST RESTART THE PROGRAM IN ORDER\r\nTO USE RESTORED DATA FROM BACKUP!"
            "\r\n\r\n\r\n\r\n" +
                b + "EXIT PROGRAM NOW?");
}

// The program folder is seeded with this file; it must be the built-in
// configuration, and a first "Go" with it must go through within every limit.
TEST(WBShipped, DataFileAndFirstGo) {
  const auto file = ReadWholeFile(std::string(ZARN_SOURCE_DIR) + "/data/WBconfig.txt");
  ASSERT_TRUE(file.has_value());
  const WBConfig c = ShippedWBConfig();
  EXPECT_EQ(*file, SerializeWBConfig(c));

  ResetState();
  ApplyWBConfigToState(c);
  WBGoInput in;
  in.boxes.TextBOW = c.BOW;
  in.boxes.TextBOWarm = c.BOWArm;
  for (int i = 1; i <= 24; ++i)
    in.boxes.TextSeat1[i] = c.SeatLoad[i];
  for (int i = 1; i <= 10; ++i)
    in.boxes.TextBagg1[i] = c.BaggLoad[i];
  in.boxes.TextFuel1 = c.Fuel[1];
  in.boxes.TextFuel2 = c.Fuel[2];
  in.boxes.TextFuel3 = c.Fuel[3];
  const WBGoOutput out = WBGo(in);
  ASSERT_TRUE(out.completed);
  EXPECT_TRUE(out.messages.empty());
  EXPECT_FALSE(out.warning_visible);
  EXPECT_EQ(out.TextZFW, "21180");
  EXPECT_EQ(out.TextTOW, "25980");

  // The same cabin nose-heavy: four heavy front seats, a full nose
  // compartment and little fuel put every CG forward of its limit.
  for (int i = 1; i <= 4; ++i)
    in.boxes.TextSeat1[i] = "250";
  in.boxes.TextBagg1[1] = "225";
  in.boxes.TextFuel1 = "1000";
  in.boxes.TextFuel3 = "600";
  const WBGoOutput heavy = WBGo(in);
  ASSERT_TRUE(heavy.completed);
  EXPECT_TRUE(heavy.warning_visible);
  EXPECT_TRUE(heavy.red.LabelLegend1 && heavy.red.LabelLegend2 && heavy.red.LabelLegend3);
  ASSERT_EQ(heavy.messages.size(), 1u);
  EXPECT_EQ(heavy.messages[0], kWBRampCG);
}

} // namespace zarn

namespace zarn {

// Every hostile text on every line: the file is read, every arm in force
// stays finite, the counts stay within the capacities, and what was read is
// written back in a form that reads back the same.
TEST_F(WBConfigFiles, HostileLinesAreTakenSafely) {
  const auto lines = SplitLines(SerializeWBConfig(ShippedWBConfig()));
  for (const std::string &text : test::HostileTexts())
    for (size_t n = 0; n < lines.size(); ++n) {
      auto changed = lines;
      changed[n] = text;
      std::string file;
      for (const auto &l : changed)
        file += l + "\r\n";
      const auto c = ParseWBConfig(file);
      if (!c) { // a line break in the text made it another file
        ASSERT_NE(text.find_first_of("\r\n"), std::string::npos);
        continue;
      }
      ResetState();
      State().MaxSeats = 24;
      State().MaxBaggAreas = 10;
      ApplyWBConfigToState(*c);
      for (int i = 1; i <= 24; ++i)
        ASSERT_TRUE(std::isfinite(State().SeatArmIn[i])) << "line " << n + 1;
      for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(std::isfinite(State().BaggArmIn[i])) << "line " << n + 1;
      ASSERT_GE(State().NumSeats, 1);
      ASSERT_LE(State().NumSeats, 24);
      ASSERT_GE(State().NumBaggAreas, 1);
      ASSERT_LE(State().NumBaggAreas, 10);
      const std::string written = SerializeWBConfig(*c);
      ASSERT_EQ(SerializeWBConfig(*ParseWBConfig(written)), written) << "line " << n + 1;
    }
}

} // namespace zarn
