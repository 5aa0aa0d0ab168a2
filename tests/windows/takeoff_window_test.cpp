/*
 * Exercises the takeoff window from its controls down to State and the files it writes. The
 * fixture opens the window before each test, and the tests then set boxes and options, send keys
 * or call click handlers, and read the outcome back from the controls, from State or from disk.
 * Dialogs are scripted: answers queued in files_ feed the file dialogs, and messages shown to the
 * user collect in messages_. Box numbers count from 1, with 13 holding the weight. Tests that need
 * a fresh start destroy all windows first, so nothing left in a control can pass for a loaded
 * value.
 */
#include <QClipboard>

#include "landing/form1l.h"
#include "window_fixture.h"

#include <sys/stat.h>

namespace zarn {

class TakeoffWindowTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenTakeoffWindow();
  }
  Form1T &t() { return TakeoffWindow(); }
  // Returns 1 to 13 for the box that has the focus, 14 for the Go button and 0 for neither, so a
  // table of expected moves can name Go as if it were one box past the last.
  int FocusedBox() {
    for (int i = 1; i <= 13; ++i)
      if (t().Text1(i).HasFocus())
        return i;
    return t().CommandGo1->HasFocus() ? 14 : 0;
  }
  // Each call sets its own starting focus and lets the window settle before the key is sent, so a
  // case does not depend on where the previous one ended.
  int AfterKey(int from, int qt_key) {
    t().Text1(from).SetFocus();
    Settle();
    Key(t().Text1(from), qt_key);
    return FocusedBox();
  }
};

TEST_F(TakeoffWindowTest, ArrowsAndEnterMoveBetweenBoxes) {
  struct Case {
    const char *name;
    int from, key, to;
  } cases[] = {
      {"up from the first box wraps to the weight", 1, Qt::Key_Up, 13},
      {"down from the weight wraps to the first box", 13, Qt::Key_Down, 1},
      {"down from wind speed passes the SID boxes", 8, Qt::Key_Down, 13},
      {"enter from wind speed passes the SID boxes", 8, Qt::Key_Return, 13},
      {"up from the weight goes back to wind speed", 13, Qt::Key_Up, 8},
      {"enter moves one box on", 3, Qt::Key_Return, 4},
      {"enter in the weight focuses Go", 13, Qt::Key_Return, 14},
      {"down into the hidden box is ignored", 10, Qt::Key_Down, 10},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AfterKey(c.from, c.key), c.to);
  }
  EXPECT_EQ(t().TextOutputA->Text(), "TAKEOFF, For  " + State().TailNumber + "\r\n\r\n")
      << "Enter in the weight box must not run Go";
}

TEST_F(TakeoffWindowTest, CharacterFilterPerBox) {
  // The allowed characters differ by box. Box 3 drops the point, the minus, the letter and the
  // space, so "12.5-x 0" leaves "1250", while box 4 keeps a minus and a point and loses the plus.
  // Box 1 keeps a space that box 13 drops.
  struct Case {
    int box;
    const char *typed, *kept;
  } cases[] = {
      {1, "a+,/-.12 3", "12 3"}, {3, "12.5-x 0", "1250"}, {4, "-1.5+", "-1.5"},
      {5, "29.92", "29.92"},     {6, "-10.5a", "-10.5"},  {13, "21 000.", "21000"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.box);
    TextBox &b = t().Text1(c.box);
    b.SetText("");
    b.SetFocus();
    Type(b, c.typed);
    EXPECT_EQ(b.Text(), c.kept);
  }
  // Box 3 still holds "1250" from the loop. Backspace has to get past the character filter and
  // remove the last digit, leaving "125".
  TextBox &b3 = t().Text1(3);
  Key(b3, Qt::Key_Backspace);
  EXPECT_EQ(b3.Text(), "125");
}

TEST_F(TakeoffWindowTest, PastedTextIsFilteredLikeTypedText) {
  TextBox &b = t().Text1(1);
  b.SetText("");
  b.SetFocus();
  // This overwrites the clipboard of the whole application. The comma must be dropped on the way
  // in, just as box 1 drops it when typed.
  QApplication::clipboard()->setText("5,280");
  Key(b, Qt::Key_V, {}, Qt::ControlModifier);
  EXPECT_EQ(b.Text(), "5280");
}

TEST_F(TakeoffWindowTest, ListSelectionSetsTheConditionAtOnce) {
  // No Go follows: choosing the entry must by itself update both the shared condition and the
  // takeoff window's own copy.
  t().Combo1->SetListIndex(3);
  EXPECT_EQ(State().RunwayCondition, 3);
  EXPECT_EQ(State().TakeoffRunwayCondition, 3);
  EXPECT_EQ(t().Combo1->Text(), "Compacted Snow");
}

TEST_F(TakeoffWindowTest, ClearFormKeepsTheEquipmentOptions) {
  // Every option is moved off its first choice before clearing, so the checks can tell a reset
  // from a default. Flaps, EAI and the runway list go back to the first choice, while SDI and TR
  // stay on the second. A cleared number box reads "0", not empty.
  t().OptionFlaps3->SetValue(true);
  t().OptionEAI2->SetValue(true);
  t().OptionSDI2->SetValue(true);
  t().OptionTR2->SetValue(true);
  t().Combo1->SetListIndex(2);
  t().Text1(6).SetText("25");
  t().CommandClear1Click();
  EXPECT_EQ(t().Text1(6).Text(), "0");
  EXPECT_EQ(t().TextInfo(1).Text(), "");
  EXPECT_TRUE(t().OptionFlaps1->Value());
  EXPECT_TRUE(t().OptionEAI1->Value());
  EXPECT_TRUE(t().OptionSDI2->Value());
  EXPECT_TRUE(t().OptionTR2->Value());
  EXPECT_EQ(State().RunwayCondition, 0);
  EXPECT_EQ(t().TextOutputA->Text(), "TAKEOFF - 1, For  " + State().TailNumber + "\r\n\r\n");
  EXPECT_EQ(t().TextOutputB->Text(), "");
}

TEST_F(TakeoffWindowTest, ClimbRequirementButtons) {
  // The value goes in before the mode changes so that the last check can show it survives them:
  // returning to no requirement blanks the caption and shrinks the frame from 1700 to 800, but
  // leaves the box's text alone.
  t().Text1(9).SetText("300");
  t().CommandSidClick();
  EXPECT_EQ(State().ObsSIDMode, 1);
  EXPECT_EQ(t().Label1(9).Caption(), "Required SID Gradient (ft/nm)");
  EXPECT_EQ(t().FrameSID->Height(), 1700);
  t().CommandObsClick();
  EXPECT_EQ(t().Label1(10).Caption(), "Obstacle Distance from DER (ft)");
  t().CommandNoneClick();
  EXPECT_EQ(State().ObsSIDMode, 0);
  EXPECT_EQ(t().Label1(9).Caption(), "");
  EXPECT_EQ(t().FrameSID->Height(), 800);
  EXPECT_EQ(t().Text1(9).Text(), "300"); // kept, out of sight
}

TEST_F(TakeoffWindowTest, SettingsRoundTripThroughTheWindow) {
  t().OptionFlaps2->SetValue(true);
  t().OptionEAI2->SetValue(true);
  t().OptionTR1->SetValue(true);
  t().Combo1->SetListIndex(1);
  t().Text1(3).SetText("7500");
  t().TextInfo(1).SetText("Airport Name, Location");
  t().CommandSidClick();
  t().CheckWeight(1).SetValue(false);
  // The landing list gets a different entry from the takeoff list, 3 against 1, so the two saved
  // conditions cannot be mistaken for each other.
  LandingWindow().Combo1->SetListIndex(3);
  State().PageNo = 7;
  ASSERT_TRUE(SaveSettings());
  const auto lines = SettingsLines();
  ASSERT_EQ(lines.size(), 61u);
  EXPECT_EQ(lines[2], "1");
  EXPECT_EQ(lines[3], "\"Takeoff\"");
  EXPECT_EQ(lines[12], "\"7500\"");
  EXPECT_EQ(lines[23], "1");
  EXPECT_EQ(lines[24], "0");
  EXPECT_EQ(lines[26], "12");
  EXPECT_EQ(lines[27], "1");
  EXPECT_EQ(lines[29], "0");
  EXPECT_EQ(lines[32], "");
  EXPECT_EQ(lines[34], "1");
  EXPECT_EQ(lines[38], "\"------------\"");
  EXPECT_EQ(lines[41], "3");

  // Windows and State are both discarded before the restart, so the values checked below can only
  // have come through the settings file.
  platform::DestroyAllForms();
  ResetState();
  Main(dir_.string());
  SplashWindow().Timer1Tick(); // makes the windows from the settings
  EXPECT_TRUE(t().OptionFlaps2->Value());
  EXPECT_TRUE(t().OptionEAI2->Value());
  EXPECT_EQ(t().Text1(3).Text(), "7500");
  EXPECT_EQ(t().TextInfo(1).Text(), "Airport Name, Location");
  EXPECT_EQ(t().Label1(9).Caption(), "Required SID Gradient (ft/nm)");
  EXPECT_FALSE(t().CheckWeight(1).Value());
  EXPECT_EQ(State().TakeoffRunwayCondition, 1);
  EXPECT_EQ(State().RunwayCondition, 3); // the landing list is set last
}

TEST_F(TakeoffWindowTest, LandingConditionNoneLeavesTheTakeoffOne) {
  platform::DestroyAllForms();
  StartAndMakeWindows({{2, "#FALSE#"}, {35, "2"}, {42, "-1"}, {25, "2"}});
  EXPECT_EQ(State().RunwayCondition, 2);
  EXPECT_FALSE(t().CheckWeight(1).Value());
}

TEST_F(TakeoffWindowTest, AirportFileSaveAndOpen) {
  t().TextInfo(1).SetText("Vessby Intl, Norrland");
  for (int i = 1; i <= 13; ++i)
    t().Text1(i).SetText(std::to_string(i * 10));
  // The answer has no extension, and the save must add ".a3c". The file then holds 14 lines, the
  // airport name followed by the 13 boxes.
  files_.answers = {Path("vessby")};
  t().MnuFileSaveClick();
  ASSERT_EQ(files_.requests.size(), 1u);
  EXPECT_EQ(files_.requests[0].title, "Save As");
  EXPECT_EQ(files_.requests[0].filter, "Airport (*.a3c)|*.a3c");
  const auto lines = SplitLines(*ReadWholeFile(Path("vessby.a3c")));
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "\"Vessby Intl, Norrland\"");

  t().CommandClear1Click();
  // The one queued answer was used by the save, so this dialog returns nothing and the cleared "0"
  // must remain.
  t().MnuFileOpenClick(); // cancelled: nothing changes
  EXPECT_EQ(t().Text1(13).Text(), "0");
  files_.answers = {Path("vessby.a3c")};
  t().MnuFileOpenClick();
  EXPECT_EQ(t().TextInfo(1).Text(), "Vessby Intl, Norrland");
  EXPECT_EQ(t().Text1(13).Text(), "130");
  EXPECT_EQ(t().Text1(9).Text(), "90"); // filled although out of sight

  // Two lines instead of 14: the file is refused as a whole, so not even its name "x" reaches the
  // window.
  WriteFileAtomic(Path("short.a3c"), "\"x\"\r\n\"1\"\r\n");
  files_.answers = {Path("short.a3c")};
  t().MnuFileOpenClick();
  EXPECT_EQ(t().TextInfo(1).Text(), "Vessby Intl, Norrland");
  // A pipe, a folder or an endless device reads as no file, at once.
  ASSERT_EQ(::mkfifo(Path("pipe.a3c").c_str(), 0600), 0);
  // Opening a pipe for reading normally waits for a writer, and /dev/zero never reaches an end, so
  // treating either as an ordinary file would hang the test.
  for (const std::string &name : {Path("pipe.a3c"), dir_.string(), std::string("/dev/zero")}) {
    files_.answers = {name};
    t().MnuFileOpenClick();
    EXPECT_EQ(t().TextInfo(1).Text(), "Vessby Intl, Norrland");
  }
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(TakeoffWindowTest, FailedSaveIsReported) {
  // The folder does not exist, so the write cannot succeed, and exactly one message must say so.
  files_.answers = {Path("no/such/dir/x.a3c")};
  t().MnuFileSaveClick();
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_NE(messages_.shown[0].text.find("Could not save"), std::string::npos);
}

TEST_F(TakeoffWindowTest, GoListsEveryFaultInRed) {
  // Entry 0 is padding so that an index equals its box number. All 13 boxes start out acceptable,
  // so only the values changed below can be listed as faults.
  const char *valid[14] = {"",    "0", "360", "6000", "0", "29.92", "15",
                           "360", "5", "0",   "0",    "0", "0",     "30000"};
  for (int i = 1; i <= 13; ++i)
    t().Text1(i).SetText(valid[i]);
  t().Text1(1).SetText("-10");
  t().Text1(3).SetText("1500");
  // A pressure typed without its point is not a fault: 30125 is rewritten as "30.12" and stays out
  // of the list.
  t().Text1(5).SetText("30125");
  t().CommandGo1Click();
  EXPECT_EQ(t().TextOutputA->Text(),
            "Please check the following:\r\nField Elevation\r\nRunway Length\r\n");
  EXPECT_EQ(t().TextOutputA->ForeColor(), 0x000000FFu);
  EXPECT_EQ(t().TextOutputB->Text(), "");
  EXPECT_EQ(t().LabelWarning->Caption(), "");
  EXPECT_EQ(t().Text1(5).Text(), "30.12");
  EXPECT_EQ(t().Text1(11).Text(), "txt11");
  EXPECT_EQ(State().TakeoffOutputA, t().TextOutputA->Text());
  // With boxes 1 and 3 at fault, the focus goes to the first of them.
  EXPECT_TRUE(t().Text1(1).HasFocus());
}

TEST_F(TakeoffWindowTest, EveryWindowIsReachedFromTheMenus) {
  EXPECT_TRUE(t().mnuLanding->Enabled());
  EXPECT_TRUE(t().mnuWB->Enabled());
  for (platform::MenuItem *m :
       {t().mnuAirportsData, t().mnuAirportsUpdate, t().mnuFileDatabase, t().mnuFileUpdate})
    EXPECT_TRUE(m->Enabled());
  EXPECT_TRUE(t().MnuFileOpen->Enabled());
  EXPECT_TRUE(t().MnuFileExit->Enabled());
}

} // namespace zarn

namespace zarn {

TEST_F(TakeoffWindowTest, EarlierLayoutOperationsChangeNoCalculation) {
  t().MakeFormsMedium();
  EXPECT_EQ(State().FormMinWidth, 9650);
  EXPECT_EQ(t().Width(), 9885); // presets are never applied
  // Pressure altitude by the usual rule of 1000 ft per inch from 29.92: 1000 + (29.92 - 30.12) x
  // 1000 = 800.
  t().Text1(1).SetText("1000");
  t().Text1(7).SetText("30.12");
  t().PressureAltCalc(2);
  EXPECT_EQ(State().PressAltTable[2], 800);
  t().ShowLandingFromTakeoff();
  EXPECT_EQ(State().CalcMode, "Landing");
  EXPECT_TRUE(LandingWindowVisible());
  EXPECT_EQ(ended_, 0);
}

} // namespace zarn

namespace zarn {

// A runway condition whose charts are not built yet gives no figures at all,
// never the dry ones; flaps 12 on a dry runway gives its own.
TEST_F(TakeoffWindowTest, ConditionsWithoutChartsGiveNoData) {
  const char *valid[14] = {"", "0", "360", "8000", "0", "29.92", "15", "360", "5",
                           "0", "0", "0", "0", "30000"};
  for (int i = 1; i <= 13; ++i)
    t().Text1(i).SetText(valid[i]);
  t().CheckWeight(1).SetValue(false);
  t().Combo1->SetListIndex(0);
  t().CommandGo1Click();
  // Anti-skid and reversers inoperative: the runway limits the weight, and the
  // distance shown is then the runway length.
  EXPECT_EQ(t().LabelWarning->Caption(), "Field Length Limited!");
  EXPECT_NE(t().TextOutputA->Text().find("Takeoff Distance .......  8000 (ft)"), std::string::npos);
  // The wet runway (entry 1) has its flaps-0 charts; its whole takeoffs are in
  // the wet takeoff window tests.
  for (int condition : {2, 3, 4}) {
    SCOPED_TRACE(condition);
    // Nothing but the list entry changes between these runs, so the refusal comes from the
    // condition alone.
    t().Combo1->SetListIndex(condition);
    t().CommandGo1Click();
    EXPECT_EQ(t().LabelWarning->Caption(), "Off the Takeoff Chart!");
    EXPECT_NE(t().TextOutputA->Text().find("No Data!"), std::string::npos);
  }
  // Returning to the dry runway after three refused runs also shows that "No Data!" leaves nothing
  // behind to block the next result.
  t().Combo1->SetListIndex(0);
  t().OptionFlaps2->SetValue(true);
  t().CommandGo1Click();
  EXPECT_EQ(t().LabelWarning->Caption(), "Field Length Limited!");
  EXPECT_NE(t().TextOutputA->Text().find("Takeoff Distance .......  8000 (ft)"), std::string::npos);
}

} // namespace zarn
