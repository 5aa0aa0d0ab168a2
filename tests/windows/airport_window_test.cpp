// The airport-data window on the shipped database, and the update window
// against a server on the loopback address.
#include <QTextCursor>
#include <QTextEdit>

#include "airport_db/db_format.h"
#include "airport_db/frm_arpt_db.h"
#include "airport_db/frm_db_update.h"
#include "landing/form1l.h"
#include "platform/rich_text_box.h"
#include "tests/airport_db/db_fixture.h"
#include "tests/airport_db/loopback_server.h"
#include "window_fixture.h"

namespace zarn {

// Gives each test an open takeoff window whose runway boxes already hold known old texts. A test
// can then tell a box the airport window filled from one it left alone, and can check that Cancel
// brings the old text back.
class AirportWindowTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenTakeoffWindow();
    Form1T &t = TakeoffWindow();
    // Each box gets a different text, so values put back into the wrong box would show as well as
    // values not put back.
    for (int i = 1; i <= 4; ++i)
      t.Text1(i).SetText("old" + std::to_string(i));
    t.TextInfo(1).SetText("old airport");
  }
  FrmArptDB &a() { return AirportDataWindow(); }
  // Goes through the Find button because Enter in the identifier box only moves the focus. SetText
  // puts the identifier in whole, without typing keys. The airport window is opened from a menu
  // first.
  void Search(const std::string &id) {
    a().Text1->SetText(id);
    a().CmndFind->Click();
  }
  // Reads the five inputs through the interface both main windows share, so the same comparison
  // serves takeoff and landing. Input 2 is the heading, input 4 the slope, and input 5 the
  // airport's identifier and name.
  static std::vector<std::string> Boxes(RunwayInputs &w) {
    std::vector<std::string> v;
    for (int i = 1; i <= 5; ++i)
      v.push_back(w.RunwayInput(i));
    return v;
  }
};

TEST_F(AirportWindowTest, OpensBesideTheTakeoffWindowWhichItDisables) {
  Form1T &t = TakeoffWindow();
  t.mnuAirportsData->Trigger();
  Settle();
  EXPECT_FALSE(t.Enabled());
  EXPECT_TRUE(a().Visible());
  EXPECT_EQ(a().Caption(), " Airport Data     " + State().OwnerNotice);
  EXPECT_EQ(a().Top(), t.Top());
  // The position is rounded to whole pixels, so it may differ from the exact offset by up to 15
  // units.
  EXPECT_NEAR(a().Left(), t.Left() + 500, 15); // whole pixels
  EXPECT_EQ(a().Combo1->Text(), "Select Runway");
  EXPECT_EQ(a().LabelSource->Caption(),
            "Airport data \u00a9 OurAirports contributors, ODbL 1.0; magnetic variation: World "
            "Magnetic Model");
}

TEST_F(AirportWindowTest, IdentifierBoxTakesCapitalsAndDigitsOnly) {
  TakeoffWindow().mnuFileDatabase->Trigger();
  Settle();
  a().Text1->SetText("");
  a().Text1->SetFocus();
  // Small letters are raised and the space, hyphen and dot are dropped, which leaves KASE9.
  Type(*a().Text1, "k a-s.e9");
  EXPECT_EQ(a().Text1->Text(), "KASE9");
  // Backspace is no capital or digit either, but the key filter has to let it through.
  Key(*a().Text1, Qt::Key_Backspace);
  EXPECT_EQ(a().Text1->Text(), "KASE");
  Key(*a().Text1, Qt::Key_Return);
  // The window's own focus, whether or not the test's desktop has made it active.
  EXPECT_EQ(a().Widget()->window()->focusWidget(), a().CmndFind->Widget());
  EXPECT_EQ(a().RTBox1->Text(), ""); // Enter does not search
}

TEST_F(AirportWindowTest, SearchReportsWithTheIdentifierInBoldBlue) {
  TakeoffWindow().mnuFileDatabase->Trigger();
  Search("KASE");
  EXPECT_EQ(State().LastArptID, "KASE");
  const std::string text = a().RTBox1->Text();
  // A reverse search limited to position 0 can only match at the start, so this checks that the
  // report begins with the text.
  EXPECT_EQ(text.rfind(" Airport Location:  (KASE)     Aspen-Pitkin County Airport", 0), 0u);
  EXPECT_NE(text.find("        Runway Slope: -1.75 % (Down)"), std::string::npos);
  QTextCursor c(a().RTBox1->Editor()->document());
  // The cursor reports the format of the character before it: position 22 reads the K at index 21,
  // just after the opening parenthesis. Position 30 below reads a space after the closing one,
  // where bold must have ended.
  c.setPosition(22); // inside "KASE"
  EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 0, 255));
  c.setPosition(30);
  EXPECT_NE(c.charFormat().fontWeight(), QFont::Bold);
  // One runway gives two entries, one for each end.
  ASSERT_EQ(a().Combo1->ListCount(), 2);
  // The tall layout reaches down to the work area's bottom.
  EXPECT_GT(a().Height(), 7000);

  // A failed search must also empty the list, or the ends of the airport found before could still
  // be chosen.
  Search("ZZZZ");
  EXPECT_EQ(a().RTBox1->Text(), "Database does not contain this item!");
  EXPECT_EQ(a().Combo1->ListCount(), 0);
}

TEST_F(AirportWindowTest, ChosenEndsFillTheTakeoffWindowAndCancelPutsThemBack) {
  Form1T &t = TakeoffWindow();
  // Taken before the airport window opens, since every choice in its list writes straight into
  // these boxes.
  const std::vector<std::string> before = Boxes(t);
  t.mnuAirportsData->Trigger();
  Search("KASE");
  // The two ends mirror each other: heading 152 + 180 = 332, and the slope 1.75 changes sign to
  // -1.75.
  a().Combo1->SetListIndex(1); // runway 15/33, reciprocal end
  EXPECT_EQ(Boxes(t),
            (std::vector<std::string>{"7820", "332", "8006", "-1.75",
                                      "KASE - Aspen-Pitkin County Airport (Sardy Field)"}));
  a().Combo1->SetListIndex(0);
  EXPECT_EQ(t.Text1(2).Text(), "152");
  EXPECT_EQ(t.Text1(4).Text(), "1.75");
  // Two choices have been made by now, so Cancel must return to the texts from before the window
  // opened, not to the first choice.
  a().CmndCancel->Click();
  Settle();
  EXPECT_EQ(Boxes(t), before);
  EXPECT_TRUE(t.Enabled());
  EXPECT_FALSE(a().Visible());
  // The identifier is offered again at the next opening.
  t.mnuAirportsData->Trigger();
  EXPECT_EQ(a().Text1->Text(), "KASE");
}

TEST_F(AirportWindowTest, AWindowManagerCloseCountsAsCancel) {
  Form1T &t = TakeoffWindow();
  const std::vector<std::string> before = Boxes(t);
  t.mnuAirportsData->Trigger();
  Search("KASE");
  a().Combo1->SetListIndex(0);
  // The text box serves only to reach its top-level window; closing that takes the same path as
  // the title bar's close button.
  a().RTBox1->Widget()->window()->close();
  Settle();
  EXPECT_EQ(Boxes(t), before);
  EXPECT_TRUE(t.Enabled());
}

TEST_F(AirportWindowTest, TheDisabledCallerIgnoresAWindowManagerClose) {
  Form1T &t = TakeoffWindow();
  t.mnuAirportsData->Trigger();
  // The close must neither end the program nor hide the takeoff window while the airport window
  // still depends on it.
  t.Widget()->window()->close();
  Settle();
  EXPECT_EQ(ended_, 0);
  EXPECT_TRUE(t.Visible());
  EXPECT_TRUE(a().Visible());
}

TEST_F(AirportWindowTest, LandingWindowKeepsTheChoiceOnDone) {
  // Sets up by hand the state in which landing is the main window: takeoff hidden, the mode
  // changed, then the landing window shown.
  TakeoffWindow().Hide();
  State().CalcMode = "Landing";
  Form1L &l = LandingWindow();
  l.Show();
  Settle();
  l.mnuFileDatabase->Trigger();
  EXPECT_FALSE(l.Enabled());
  EXPECT_EQ(a().Top(), l.Top());
  EXPECT_NEAR(a().Left(), l.Left() + 500, 15);
  Search("KASE");
  a().Combo1->SetListIndex(1);
  a().CmndDone->Click();
  Settle();
  EXPECT_TRUE(l.Enabled());
  EXPECT_EQ(Boxes(l),
            (std::vector<std::string>{"7820", "332", "8006", "-1.75",
                                      "KASE - Aspen-Pitkin County Airport (Sardy Field)"}));
}

TEST_F(AirportWindowTest, UnknownHeadingHandsOver9999AndGoListsIt) {
  testing::DbFolder::WriteAt(Path("Dvbhp1.hlp"), StoreLine(testing::AirportLine("1", "KUNK")));
  // The heading field after 04 is left empty, while the elevations 100 and 130 are given: (130 -
  // 100) / 6000 is the 0.5 % slope expected below. The leading 1 ties the runway to the airport
  // line.
  testing::DbFolder::WriteAt(Path("Dvbhp2.hlp"),
                             StoreLine("1,6000,100,CONC,04,,100,,,,,22,224,130,"));
  Form1T &t = TakeoffWindow();
  t.mnuAirportsData->Trigger();
  Search("KUNK");
  a().Combo1->SetListIndex(0);
  // A missing heading is passed on as 9999 rather than as an empty box or a guess, and Go then
  // names that input in its output.
  EXPECT_EQ(t.Text1(2).Text(), "9999");
  EXPECT_EQ(t.Text1(4).Text(), "0.5");
  a().CmndDone->Click();
  Settle();
  t.CommandGo1Click();
  EXPECT_NE(t.TextOutputA->Text().find("Runway Heading"), std::string::npos);
}

TEST_F(AirportWindowTest, UnknownSlopeHandsOver9999AndGoListsIt) {
  // An end elevation of 400 digits: no finite slope for either end.
  testing::DbFolder::WriteAt(Path("Dvbhp1.hlp"), StoreLine(testing::AirportLine("1", "KUNK")));
  // A 1 followed by 400 zeros is far beyond the largest double, about 1.8e308. Both headings are
  // filled in, so the slope is the only unknown.
  testing::DbFolder::WriteAt(
      Path("Dvbhp2.hlp"),
      StoreLine("1,6000,100,CONC,04,40,1" + std::string(400, '0') + ",,,,,22,220,130,"));
  Form1T &t = TakeoffWindow();
  t.mnuAirportsData->Trigger();
  Search("KUNK");
  EXPECT_EQ(a().RTBox1->Text().find("Runway Slope"), std::string::npos);
  // The slope needs both elevations, so one bad value spoils both ends. The reciprocal end must
  // get 9999 too, not the value with its sign changed.
  for (int end : {0, 1}) {
    SCOPED_TRACE(end);
    a().Combo1->SetListIndex(end);
    EXPECT_EQ(t.Text1(4).Text(), "9999");
  }
  a().CmndDone->Click();
  Settle();
  t.CommandGo1Click();
  EXPECT_NE(t.TextOutputA->Text().find("Runway Slope"), std::string::npos);
}

TEST_F(AirportWindowTest, MissingDatabaseIsAMessageAndTheProgramGoesOn) {
  // Only the runway file goes; the airport file stays, so the message has to name the file that
  // failed.
  std::filesystem::remove(Path("Dvbhp2.hlp"));
  TakeoffWindow().mnuAirportsData->Trigger();
  Search("KASE");
  // Stops the test here if there is no message, because the next check indexes the list.
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text,
            "The airport database could not be read:\r\n" + Path("Dvbhp2.hlp"));
  EXPECT_EQ(a().RTBox1->Text(), "");
  EXPECT_EQ(a().Combo1->ListCount(), 0);
  EXPECT_EQ(ended_, 0);
  a().CmndCancel->Click();
  EXPECT_TRUE(TakeoffWindow().Enabled());
}

// Adds a local server and a list of media folders, so that updates run without the network or a
// real drive.
class UpdateWindowTest : public AirportWindowTest {
protected:
  void SetUp() override {
    AirportWindowTest::SetUp();
    // The function reads the member when it is called, so a test can still fill the media list
    // after this setup.
    CurrentUpdateServices() = {nullptr, [this] { return media_; }, 2000};
    testing::DbFolder::WriteAt(Path("update.ini"), "address=" + server_.Base() + "\r\n");
  }
  void TearDown() override {
    // The installed function holds a pointer to this fixture and must not outlive the test.
    CurrentUpdateServices() = {};
    AirportWindowTest::TearDown();
  }
  // Keeps the order shown; comparing the whole list also proves that no further message appeared.
  std::vector<std::string> Messages() const {
    std::vector<std::string> v;
    for (const auto &m : messages_.shown)
      v.push_back(m.text);
    return v;
  }
  testing::LoopbackServer server_;
  std::vector<std::string> media_;
};

TEST_F(UpdateWindowTest, CheckThenUpdateAndTheNextSearchReadsTheNewDatabase) {
  const std::string airports = StoreLine(testing::AirportLine("1", "KNEW", "", "New Field"));
  const std::string runways = StoreLine(testing::RunwayLine("1", "9000", "18", "36"));
  server_.File("/podatci/DBdatumi.txt", "20990101");
  server_.File("/podatci/Osam87.ini", airports);
  server_.File("/podatci/Sesta87.ini", runways);
  TakeoffWindow().mnuAirportsUpdate->Trigger();
  FrmDbUpdate &u = DbUpdateWindow();
  EXPECT_EQ(u.Caption(), "Database Update");
  // Update stays disabled until Check has found a newer database.
  EXPECT_FALSE(u.CmndUpdate->Enabled());
  EXPECT_TRUE(TakeoffWindow().Enabled()); // the update window disables nothing
  u.CmndCheck->Click();
  EXPECT_TRUE(u.CmndUpdate->Enabled());
  u.CmndUpdate->Click();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"A new database is available for update",
                                                  "Your Database has been updated!"}));
  EXPECT_EQ(u.Label1->Caption(), "");
  EXPECT_TRUE(u.Visible());
  // The server sent the date without a line end; the stored copy has one.
  EXPECT_EQ(*ReadWholeFile(Path("DBdatumc.txt")), "20990101\r\n");

  TakeoffWindow().mnuAirportsData->Trigger();
  Search("KNEW");
  EXPECT_EQ(a().Combo1->ListCount(), 2);
}

TEST_F(UpdateWindowTest, NothingNewClosesTheWindow) {
  // This date is not later than that of the installed database, so Check has nothing to offer.
  server_.File("/podatci/DBdatumi.txt", "20260216");
  LandingWindow().mnuFileUpdate->Trigger();
  DbUpdateWindow().CmndCheck->Click();
  Settle();
  EXPECT_EQ(Messages(), std::vector<std::string>{"There are no new updates available"});
  EXPECT_FALSE(DbUpdateWindow().Visible());
}

TEST_F(UpdateWindowTest, ImportFromTheFirstMediaFolderHoldingACd) {
  testing::DbFolder media("update_window_media");
  for (const char *d : {"d", "e"})
    std::filesystem::create_directories(media.Dir() / d);
  // The first folder is left empty and only the second gets the files, so the import must go on
  // past a folder without a database.
  media_ = {(media.Dir() / "d").string(), (media.Dir() / "e").string()};
  const std::string root = media_[1] + "/";
  testing::DbFolder::WriteAt(root + "DBdatumCD.txt", "20990101\r\n");
  testing::DbFolder::WriteAt(root + "Osam87.ini", StoreLine(testing::AirportLine("1", "KCDX")));
  testing::DbFolder::WriteAt(root + "Sesta87.ini",
                             StoreLine(testing::RunwayLine("1", "9000", "18", "36")));
  TakeoffWindow().mnuFileUpdate->Trigger();
  // One click both finds and installs the database, hence two messages without a press of Update.
  DbUpdateWindow().CmndFromCD->Click();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"A new database is available for update",
                                                  "Your Database has been updated!"}));
  EXPECT_EQ(*ReadWholeFile(Path("DBdatumc.txt")), "20990101\r\n");
  EXPECT_TRUE(DbUpdateWindow().Visible());
}

} // namespace zarn
