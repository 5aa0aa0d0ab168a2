/*
 * Drives the landing window through its own controls and checks what it shows, what it puts in the
 * shared program state and what reaches the settings. The fixture starts the program in landing
 * mode, so a test begins with that window open, fills boxes by number, picks options and then
 * presses Go or a menu item. Results come back along three paths: the output boxes, the warning
 * label and State(). File dialogs are answered from a script, and ended_ counts requests to end
 * the program. Settle lets pending window events run before focus or visibility is read.
 */
#include <QApplication>
#include <QKeyEvent>

#include "landing/form1l.h"
#include "platform/units.h"
#include "window_fixture.h"

#include <sys/stat.h>

namespace zarn {

class LandingWindowTest : public WindowTest {
protected:
  // The base set-up has to run first. Settings entry 4 chooses the landing mode, and entry 2 is
  // the agreement switch, off here so that no licence window comes first.
  void SetUp() override {
    WindowTest::SetUp();
    StartAndMakeWindows({{2, "#FALSE#"}, {4, "\"Landing\""}});
    l().Show();
    Settle();
  }
  Form1L &l() { return LandingWindow(); }
};

TEST_F(LandingWindowTest, StartsInTheLandingModeWithItsCaption) {
  // SetUp has already shown the landing window. The forms are destroyed and made again so that the
  // visibility checked below comes from the splash ticks and not from SetUp.
  platform::DestroyAllForms();
  StartAndMakeWindows({{2, "#FALSE#"}, {4, "\"Landing\""}});
  EXPECT_EQ(l().Caption(), "Landing     Zarn     - Zarn -       " + State().OwnerNotice);
  EXPECT_EQ(l().LabelIdent1->Caption(), State().TailNumber + ",  Zarn ");
  SplashWindowTicks();
  EXPECT_TRUE(LandingWindowVisible());
  EXPECT_FALSE(TakeoffWindowVisible());
}

// Up and Down move the focus and go on to the box and its window, as keys
// the window does not stop; Enter moves the focus and goes no further.
TEST_F(LandingWindowTest, KeysAndFilter) {
  // The order wraps at both ends: Up from box 1 lands on box 9 and Down from box 9 on box 1.
  struct Case {
    int from, key, to;
    bool passed_on;
  } moves[] = {{1, Qt::Key_Up, 9, true},
               {9, Qt::Key_Down, 1, true},
               {8, Qt::Key_Return, 9, false},
               {4, Qt::Key_Down, 5, true},
               {5, Qt::Key_Up, 4, true}};
  for (const auto &m : moves) {
    SCOPED_TRACE(m.from);
    l().Text1(m.from).SetFocus();
    Settle();
    // The event is made here and sent directly because its accepted flag must be read afterwards:
    // a key that was passed on comes back not accepted.
    QKeyEvent press(QEvent::KeyPress, m.key, Qt::NoModifier);
    QApplication::sendEvent(l().Text1(m.from).Widget(), &press);
    EXPECT_TRUE(l().Text1(m.to).HasFocus());
    EXPECT_EQ(!press.isAccepted(), m.passed_on);
  }
  // Enter on the last box does not wrap as Down does; it goes to the Go button.
  l().Text1(9).SetFocus();
  Key(l().Text1(9), Qt::Key_Return);
  EXPECT_TRUE(l().CommandGo1->HasFocus());

  // The filter works by character and box: from "12a-3.5" box 3 keeps digits alone, while box 4
  // also keeps the minus and the point. It does not ask for a well-formed number, so "12-3.5"
  // stays.
  struct Typed {
    int box;
    const char *typed, *kept;
  } cases[] = {
      {3, "12a-3.5", "1235"}, {4, "12a-3.5", "12-3.5"}, {8, "1.5", "15"}, {7, "1.5", "1.5"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.box);
    l().Text1(c.box).SetText("");
    Type(l().Text1(c.box), c.typed);
    EXPECT_EQ(l().Text1(c.box).Text(), c.kept);
  }
}

TEST_F(LandingWindowTest, OptionsAndListSetTheSwitchesAtOnce) {
  l().Combo1->SetListIndex(4);
  EXPECT_EQ(State().RunwayCondition, 4);
  EXPECT_EQ(State().LandingRunwayCondition, 4);
  State().TakeoffEAIOn = 0;
  l().OptionEAI2->SetValue(true);
  EXPECT_EQ(State().EAIOn, 1);
  l().OptionEAI1->SetValue(true);
  EXPECT_EQ(State().EAIOn, 0);
  EXPECT_EQ(State().LandingEAIOn, 0);
  EXPECT_EQ(State().TakeoffEAIOn, 0);
}

// Copying takes boxes 1 to 8 and leaves the weight in box 9 alone. An empty takeoff box is copied
// as empty, which box 3 proves.
TEST_F(LandingWindowTest, ClearAndCopyFromTakeoff) {
  l().OptionEAI2->SetValue(true);
  l().OptionSDI2->SetValue(true);
  l().Combo1->SetListIndex(1);
  l().Text1(9).SetText("28000");
  for (int i = 1; i <= 8; ++i)
    TakeoffWindow().Text1(i).SetText(i == 3 ? "" : "x" + std::to_string(i));
  l().CommandCopyTClick();
  EXPECT_EQ(l().Text1(3).Text(), "");
  EXPECT_EQ(l().Text1(8).Text(), "x8");
  EXPECT_EQ(l().Text1(9).Text(), "28000");

  // Clearing resets the boxes and the anti-ice switch, but the second SDI option and the runway
  // condition picked above survive it.
  l().CommandClear1Click();
  EXPECT_EQ(l().Text1(9).Text(), "0");
  EXPECT_EQ(l().TextInfo(1).Text(), "");
  EXPECT_EQ(State().EAIOn, 0);
  EXPECT_TRUE(l().OptionSDI2->Value());
  EXPECT_EQ(State().LandingRunwayCondition, 1);
  EXPECT_EQ(l().TextOutputA->Text(), "LANDING - 1, For  " + State().TailNumber + "\r\n\r\n");
}

TEST_F(LandingWindowTest, OpensTheRunwayAndWeatherOfAnAirportFile) {
  WriteFileAtomic(Path("a.a3c"),
                  "\"EXMP - Example\"\r\n\"1000\"\r\n\"90\"\r\n\"8000\"\r\n\"0.5\"\r\n"
                  "\"29.92\"\r\n\"15\"\r\n\"270\"\r\n\"12\"\r\n\"0\"\r\n\"0\"\r\n"
                  "\"0\"\r\n\"0\"\r\n\"31000\"\r\n");
  l().Text1(9).SetText("27000");
  files_.answers = {Path("a.a3c")};
  l().MnuFileOpenClick();
  EXPECT_EQ(l().TextInfo(1).Text(), "EXMP - Example");
  EXPECT_EQ(l().Text1(4).Text(), "0.5");
  EXPECT_EQ(l().Text1(6).Text(), "15");
  EXPECT_EQ(l().Text1(8).Text(), "12");
  EXPECT_EQ(l().Text1(9).Text(), "27000");

  // Two lines are too few for an airport, so the earlier one must stay on show.
  WriteFileAtomic(Path("short.a3c"), "\"x\"\r\n\"1\"\r\n");
  files_.answers = {Path("short.a3c")};
  l().MnuFileOpenClick();
  EXPECT_EQ(l().TextInfo(1).Text(), "EXMP - Example");
  // A pipe without a writer would block a plain open, and /dev/zero never ends, so a reader that
  // does not check the kind of file would hang here.
  ASSERT_EQ(::mkfifo(Path("pipe.a3c").c_str(), 0600), 0);
  for (const std::string &name : {Path("pipe.a3c"), dir_.string(), std::string("/dev/zero")}) {
    files_.answers = {name};
    l().MnuFileOpenClick();
    EXPECT_EQ(l().TextInfo(1).Text(), "EXMP - Example");
  }
  EXPECT_EQ(ended_, 0);
}

TEST_F(LandingWindowTest, SwitchingWindowsKeepsBothInputs) {
  l().Text1(3).SetText("6500");
  l().mnuTakeoff->Trigger();
  EXPECT_TRUE(TakeoffWindowVisible());
  EXPECT_FALSE(LandingWindowVisible());
  EXPECT_EQ(State().CalcMode, "Takeoff");
  // No save is asked for, so the entry shows that switching windows stores the inputs. Box 3 of
  // the landing window is entry 51; box 3 of the takeoff window is entry 12.
  EXPECT_EQ(SettingsLines().at(51), "\"6500\"");
  TakeoffWindow().Text1(3).SetText("7100");
  TakeoffWindow().mnuLanding->Trigger();
  EXPECT_TRUE(LandingWindowVisible());
  EXPECT_EQ(State().CalcMode, "Landing");
  EXPECT_EQ(l().Text1(3).Text(), "6500");
  EXPECT_EQ(TakeoffWindow().Text1(3).Text(), "7100");
  EXPECT_EQ(SettingsLines().at(12), "\"7100\"");
}

// With the takeoff window still shown, closing this one must not end the program; once it is
// hidden, the same close does.
TEST_F(LandingWindowTest, ClosingEndsOnlyWithoutTheTakeoffWindow) {
  TakeoffWindow().Show();
  l().Unload();
  EXPECT_EQ(ended_, 0);
  Settle();
  LandingWindow().Show();
  TakeoffWindow().Hide();
  LandingWindow().Unload();
  EXPECT_EQ(ended_, 1);
}

} // namespace zarn

namespace zarn {

// Whole landings through the window; the texts follow from the curves given
// in full and the charts' telling values.
TEST_F(LandingWindowTest, GoOnDryAndWetRunways) {
  // Index 0 is a filler, so that the index is the box number.
  const char *boxes[10] = {"", "0", "90", "8000", "0", "29.92", "15", "0", "0", "35450"};
  for (int i = 1; i <= 9; ++i)
    l().Text1(i).SetText(boxes[i]);
  l().OptionASK2->SetValue(true);
  l().Combo1->SetListIndex(0);
  l().CommandGo1Click();
  const std::string header = "(" + State().TailNumber + ") " + State().OwnerNotice + "\r\n\r\n";
  EXPECT_EQ(l().TextOutputA->Text(), header + State().LandingOutputA);
  // The field length is the distance over 0.6: 3754 / 0.6 = 6256.7, shown as 6257. On the wet
  // runway below, 4317 / 0.6 = 7195.
  EXPECT_NE(l().TextOutputA->Text().find("Landing Distance ......  3754 (ft)\r\n"
                                         "Land. Field Length ....  6257 (ft)\r\n"),
            std::string::npos);
  EXPECT_NE(l().TextOutputB->Text().find("Landing Speed Vref.... 148 (Kts)\r\n"),
            std::string::npos);
  EXPECT_EQ(l().LabelWarning->Caption(), "Weight > 30000 lb!");
  // Colours hold red in the lowest byte, so 0x000000FF is pure red.
  EXPECT_EQ(l().LabelWarning->ForeColor(), 0x000000FFu);
  EXPECT_TRUE(l().Text1(1).HasFocus());

  l().Combo1->SetListIndex(1);
  l().CommandGo1Click();
  EXPECT_NE(l().TextOutputA->Text().find("Landing Distance ......  4317 (ft)\r\n"
                                         "Land. Field Length ....  7195 (ft)\r\n"),
            std::string::npos);
  EXPECT_NE(l().TextOutputB->Text().find("Dry Runway Landing\r\n"), std::string::npos);

  // A runway this short gives a fault list in place of results, and the weight warning of the
  // previous run must go with them.
  l().Text1(3).SetText("1500");
  l().CommandGo1Click();
  EXPECT_EQ(l().TextOutputA->ForeColor(), 0x000000FFu);
  EXPECT_NE(l().TextOutputA->Text().find("Please check the following:\r\n"), std::string::npos);
  EXPECT_EQ(l().LabelWarning->Caption(), "");
}

// Compacted snow on its made charts: the stated 15-degC rows of 30000 lb, at
// sea level 4918.0 ft, at 6500 ft half and half of bands 6000 and 7000,
// (5884.2 + 6069.0) / 2 = 5976.6 ft; the field length is the whole feet over 0.6.
TEST_F(LandingWindowTest, GoOnCompactedSnowFollowsTheStatedRows) {
  // The second case shows that the distance is rounded before it is divided: 5977 / 0.6 = 9961.7
  // gives 9962, whereas 5976.6 / 0.6 would give 9961.
  struct {
    const char *alt, *texts;
  } cases[] = {
      {"0", "Landing Distance ......  4918 (ft)\r\nLand. Field Length ....  8197 (ft)\r\n"},
      {"6500", "Landing Distance ......  5977 (ft)\r\nLand. Field Length ....  9962 (ft)\r\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.alt);
    const char *boxes[10] = {"", c.alt, "90", "12000", "0", "29.92", "15", "0", "0", "30000"};
    for (int i = 1; i <= 9; ++i)
      l().Text1(i).SetText(boxes[i]);
    l().OptionASK2->SetValue(true);
    l().Combo1->SetListIndex(3);
    l().CommandGo1Click();
    EXPECT_NE(l().TextOutputA->Text().find(c.texts), std::string::npos) << l().TextOutputA->Text();
    EXPECT_EQ(l().LabelWarning->Caption(), "");
  }
}

// In the night scheme the results are written in the window-background
// colour; a fault list stays red.
TEST_F(LandingWindowTest, NightViewWritesTheResultsInTheWindowBackgroundColour) {
  const char *boxes[10] = {"", "1000", "90", "12000", "0", "29.92", "15", "90", "10", "30000"};
  for (int i = 1; i <= 9; ++i)
    l().Text1(i).SetText(boxes[i]);
  // Reads the colour from the widget's palette, that is, the one it is drawn with, since ForeColor
  // may hold a system colour code and not a plain colour.
  auto text_colour = [&] {
    return l().TextOutputA->Widget()->palette().color(QPalette::Text).name().toStdString();
  };
  const std::string window_background =
      QApplication::palette().color(QPalette::Base).name().toStdString();
  l().CommandGo1Click();
  EXPECT_EQ(text_colour(), "#000000");
  State().NightView = true;
  l().CommandGo1Click();
  EXPECT_EQ(l().TextOutputA->ForeColor(), platform::kSystemWindowBackground);
  EXPECT_EQ(text_colour(), window_background);
  // The fault list must override the night colour, which is still switched on.
  l().Text1(3).SetText("1500");
  l().CommandGo1Click();
  EXPECT_EQ(text_colour(), "#ff0000");
}

// The limit label's size follows the size mode on every request that reaches
// the results; its bold changes only with the distance warning, and stays.
TEST_F(LandingWindowTest, LimitLabelSizeFollowsTheSizeMode) {
  // The cases depend on their order, because bold carries over. A 5000 ft runway in mode 3 gives
  // 16 and bold, in mode 12 it gives 14 and clears bold; the next case, on 12000 ft, changes the
  // size to 12 but stays not bold until mode 10 on 5000 ft sets it again.
  struct Case {
    int mode;
    const char *runway;
    double size;
    bool bold;
  } cases[] = {
      {0, "12000", 12, true},  {2, "12000", 14, true},  {12, "12000", 14, true},
      {3, "12000", 18, true},  {13, "12000", 18, true}, {3, "5000", 16, true},
      {12, "5000", 14, false}, {0, "12000", 12, false}, {10, "5000", 12, true},
      {11, "5000", 12, true},  {2, "12000", 14, true},
  };
  const char *boxes[10] = {"", "1000", "90", "", "0", "29.92", "15", "90", "10", "32000"};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " on " + c.runway);
    for (int i = 1; i <= 9; ++i)
      l().Text1(i).SetText(boxes[i]);
    l().Text1(3).SetText(c.runway);
    State().FormSizeMode = c.mode;
    l().CommandGo1Click();
    const QFont shown = l().LabelWarning->Widget()->font();
    EXPECT_EQ(shown.pointSizeF(), c.size);
    EXPECT_EQ(shown.bold(), c.bold);
  }
  // A fault list leaves the label as it was.
  State().FormSizeMode = 3;
  l().Text1(3).SetText("1500");
  l().CommandGo1Click();
  // 14 is left from the last case, mode 2; a run that reached the results in mode 3 would have set
  // 18 or 16.
  EXPECT_EQ(l().LabelWarning->Widget()->font().pointSizeF(), 14);
}

} // namespace zarn
