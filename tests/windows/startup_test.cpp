/*
 * Takes the program through its start and its end against a folder of real files. A start first
 * settles whatever an interrupted run left behind, then reads the settings, then shows the licence
 * agreement or the splash window, whose second timer tick opens the takeoff window. Tests change
 * the folder before starting, because the clean-up and the first-run choices are made at that
 * moment. They then check the windows, State(), the files on disk and ended_, which counts
 * requests to end the program.
 */
#include "airport_db/db_files.h"
#include "app/form_splash.h"
#include "output/editor_files.h"
#include "output/form_licence.h"
#include "window_fixture.h"

#include <sys/stat.h>

namespace zarn {

using StartupTest = WindowTest;

TEST_F(StartupTest, SplashTicksTwiceThenOpensTheTakeoffWindow) {
  StartWithSettings({{2, "#FALSE#"}});
  const PerformanceState &s = State();
  EXPECT_EQ(s.MaxTakeoffWeightLb, 35650);
  EXPECT_EQ(s.MaxRampWeightLb, 35800);
  ASSERT_TRUE(SplashWindowExists());
  FormSplash &splash = SplashWindow();
  EXPECT_TRUE(splash.Visible());
  EXPECT_EQ(splash.Label2->Caption(), "Ver.  1.0.8");
  EXPECT_EQ(splash.LabelTailNumber->Caption(), s.TailNumber);
  EXPECT_EQ(splash.LabelTailNumber->Top(), 1050);
  EXPECT_EQ(splash.Timer1->Interval(), 200);
  EXPECT_FALSE(TakeoffWindowVisible());

  // Ticks are called directly, so the test does not wait for the timer. The first one just
  // shortens the interval from 200 to 133; the second opens the takeoff window.
  splash.Timer1Tick();
  EXPECT_EQ(splash.Timer1->Interval(), 133);
  EXPECT_FALSE(TakeoffWindowVisible());
  splash.Timer1Tick();
  EXPECT_TRUE(TakeoffWindowVisible());
  Settle();
  EXPECT_FALSE(SplashWindowExists());
}

TEST_F(StartupTest, CaptionAndIdentification) {
  StartWithSettings({{2, "#FALSE#"}});
  const std::string notice = State().OwnerNotice;
  EXPECT_EQ(TakeoffWindow().Caption(), "Takeoff     Zarn     - Zarn -       " + notice);
  EXPECT_EQ(TakeoffWindow().LabelIdent1->Caption(), State().TailNumber + ",  Zarn ");
  EXPECT_EQ(notice.rfind("\xC2\xA9", 0), 0u); // starts with the copyright sign
}

TEST_F(StartupTest, AgreementFirstWhenAskedFor) {
  StartWithSettings({{2, "#TRUE#"}});
  EXPECT_TRUE(LicenceWindowVisible());
  EXPECT_FALSE(SplashWindowExists());
  FormLicence &l = LicenceWindow();
  EXPECT_EQ(l.Label5->Caption(), "Ver: 1.0.8");
  // Ticking and unticking leaves the agreement on.
  l.Check1->SetValue(true);
  EXPECT_FALSE(State().ShowLicence);
  l.Check1->SetValue(false);
  EXPECT_TRUE(State().ShowLicence);
  l.Command1Click();
  EXPECT_TRUE(SplashWindow().Visible());
  SplashWindow().Timer1Tick();
  // Coming from the agreement, the first tick sets 100 and not the 133 of a direct start.
  EXPECT_EQ(SplashWindow().Timer1->Interval(), 100);
}

TEST_F(StartupTest, DecliningEndsWithoutWritingTheSettings) {
  StartWithSettings({{2, "#TRUE#"}});
  // Read after the start, so that the comparison covers the declining alone. The tick below has
  // already changed the switch in memory, and that must not reach the file.
  const auto before = ReadWholeFile(Path("Orn63p.ini"));
  LicenceWindow().Check1->SetValue(true);
  LicenceWindow().Command2Click();
  EXPECT_EQ(ended_, 1);
  EXPECT_EQ(ReadWholeFile(Path("Orn63p.ini")), before);
}

TEST_F(StartupTest, ExitWritesTheSettingsFirst) {
  StartWithSettings({{2, "#FALSE#"}});
  TakeoffWindow().Text1(1).SetText("1234");
  TakeoffWindow().MnuFileExitClick();
  EXPECT_EQ(ended_, 1);
  // Entry 10 is box 1 of the takeoff window, stored in quotes.
  EXPECT_EQ(SettingsLines().at(10), "\"1234\"");
}

TEST_F(StartupTest, ClosingTheTakeoffWindowEndsTheProgram) {
  StartWithSettings({{2, "#FALSE#"}});
  TakeoffWindow().Show();
  TakeoffWindow().Unload();
  EXPECT_EQ(ended_, 1);
}

TEST_F(StartupTest, FirstRunWithoutSettingsStartsFromTheDesignState) {
  std::filesystem::remove(Path("Orn63p.ini"));
  Main(dir_.string());
  EXPECT_TRUE(State().ShowLicence);
  EXPECT_TRUE(LicenceWindowVisible());
  EXPECT_EQ(TakeoffWindow().Text1(3).Text(), "0");
  EXPECT_TRUE(TakeoffWindow().OptionFlaps1->Value());
  EXPECT_TRUE(TakeoffWindow().CheckWeight(1).Value());
  // The full set of 61 lines must be written even though there was no file to start from.
  EXPECT_TRUE(SaveSettings());
  EXPECT_EQ(SettingsLines().size(), 61u);
}

// A program file that is a folder or a pipe reads as missing: the program
// starts as on a first run and never waits on the pipe.
TEST_F(StartupTest, ProgramFilesThatAreNoRegularFilesReadAsMissing) {
  std::filesystem::remove(Path("Orn63p.ini"));
  // A folder under the settings' name can be neither read as settings nor replaced by a save, so
  // the start falls back to the design state and the save below has to fail with a message.
  std::filesystem::create_directory(Path("Orn63p.ini"));
  std::filesystem::remove(Path("KelvaneSplash.jpg"));
  ASSERT_EQ(::mkfifo(Path("KelvaneSplash.jpg").c_str(), 0600), 0);
  Main(dir_.string());
  EXPECT_TRUE(LicenceWindowVisible()); // the design state shows the agreement
  EXPECT_EQ(TakeoffWindow().Text1(3).Text(), "0");
  SplashWindow(); // its picture is a pipe: a plain background
  EXPECT_FALSE(SaveSettings());
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_NE(messages_.shown[0].text.find("Orn63p.ini"), std::string::npos);
}

TEST_F(StartupTest, LeftOverTemporariesAreRemovedAtStart) {
  // These two sit in the program folder under fixed names, so the start can find them without
  // help.
  for (const char *name : {"Orn63p.ini.new", "WBconfig.txt.new"})
    ASSERT_TRUE(WriteFileAtomic(Path(name), "half a file"));
  // An editor's save killed beside the user's file, in a folder of the user's.
  std::filesystem::create_directory(Path("documents"));
  ASSERT_TRUE(WriteFileAtomic(Path("documents/report.rtf.new"), "half a report"));
  // The user's folder could be anywhere, so the editor leaves the full path of its temporary file
  // in this note. The start removes both the file and the note.
  ASSERT_TRUE(WriteFileAtomic(Path(kEditorSaveNote), Path("documents/report.rtf.new")));
  StartWithSettings({{2, "#FALSE#"}});
  EXPECT_FALSE(std::filesystem::exists(Path("Orn63p.ini.new")));
  EXPECT_FALSE(std::filesystem::exists(Path("WBconfig.txt.new")));
  EXPECT_FALSE(std::filesystem::exists(Path("documents/report.rtf.new")));
  EXPECT_FALSE(std::filesystem::exists(Path(kEditorSaveNote)));
  EXPECT_TRUE(SaveSettings());
  EXPECT_EQ(SettingsLines().size(), 61u);
}

// A database update killed before its commit is undone at start, one killed
// after it is finished, before the leftover temporaries (the new files among
// them) are cleared.
TEST_F(StartupTest, ADatabaseUpdateKilledHalfWayIsSettledAtStart) {
  // A type of its own, so that EXPECT_THROW accepts this staged kill and no other exception.
  struct Killed {};
  // Copied before the first update. The first case must bring these contents back, which also
  // gives the second case its starting point.
  const DatabaseEdition old_db{*ReadWholeFile(Path(kAirportDbFile)),
                               *ReadWholeFile(Path(kRunwayDbFile)),
                               *ReadWholeFile(Path(kStampFile))};
  const DatabaseEdition new_db{"new airports\r\n", "new runways\r\n", "20991231\r\n"};
  struct Case {
    const char *name;
    const char *killed_at; ///< the update ends as soon as this file exists
    const DatabaseEdition &expected;
  } cases[] = {
      {"before the commit", "DBdatumc.txt.new", old_db},
      {"after the commit", "DBdatumc.txt.commit", new_db},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The callback runs between the steps of the update and throws once the chosen file exists.
    // With "DBdatumc.txt.new" there is no commit mark yet, so the start must restore the old
    // files; with "DBdatumc.txt.commit" it must finish putting in the new ones.
    EXPECT_THROW(ReplaceDatabase(dir_.string(), new_db,
                                 [&] {
                                   if (std::filesystem::exists(Path(c.killed_at)))
                                     throw Killed{};
                                 }),
                 Killed);
    StartWithSettings({{2, "#FALSE#"}});
    // The shipped files are large: compared, not printed.
    EXPECT_TRUE(ReadWholeFile(Path(kAirportDbFile)) == c.expected.airports);
    EXPECT_TRUE(ReadWholeFile(Path(kRunwayDbFile)) == c.expected.runways);
    EXPECT_TRUE(ReadWholeFile(Path(kStampFile)) == c.expected.stamp);
    for (const auto &entry : std::filesystem::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(name.find(".new"), std::string::npos) << name;
      EXPECT_EQ(name.find(".commit"), std::string::npos) << name;
    }
    // The next case starts the program again and needs it without the windows of this one.
    platform::DestroyAllForms();
  }
}

TEST_F(StartupTest, UnwritableSettingsSayWhichFile) {
  StartWithSettings({{2, "#FALSE#"}});
  // Moved after a normal start, so that the save alone meets the folder that does not exist.
  State().ProgPath = Path("no/such/folder");
  EXPECT_FALSE(SaveSettings());
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_NE(messages_.shown[0].text.find("Orn63p.ini"), std::string::npos);
}

} // namespace zarn
