// Switching between the three main windows through their menus: what each
// calculation window shows afterwards, where the focus is, and that typed
// inputs survive every switch.
#include <QBackingStore>
#include <functional>

#include "landing/form1l.h"
#include "weight_balance/form1wb.h"
#include "window_fixture.h"

namespace zarn {

namespace {

enum class Win { Takeoff, Landing, WB };

const char *const kTakeoffLoadText = "TAKEOFF, For  ZR-001\r\n\r\n";
const char *const kLandingLoadText = "LANDING, For  ZR-001\r\n\r\n";

class WindowSwitchTest : public WindowTest {
protected:
  /// Both calculation windows with a request's results on show, a typed but
  /// unsaved runway length, and the focus away from box 1.
  void StartWithResults(Win first) {
    StartWithSettings({{2, "#FALSE#"}, {4, first == Win::Takeoff ? "\"Takeoff\"" : "\"Landing\""}});
    SplashWindowTicks();
    Settle();
    Form1T &t = TakeoffWindow();
    const char *tv[14] = {"",   "1000", "90", "8000", "0", "29.92", "15",
                          "90", "10",   "0",  "0",    "",  "",      "30000"};
    for (int i = 1; i <= 13; ++i)
      t.Text1(i).SetText(tv[i]);
    t.CommandNoneClick();
    t.CommandGo1Click();
    ASSERT_NE(t.TextOutputA->Text(), kTakeoffLoadText);
    Form1L &l = LandingWindow();
    const char *lv[10] = {"", "1000", "90", "8000", "0", "29.92", "15", "90", "10", "32000"};
    for (int i = 1; i <= 9; ++i)
      l.Text1(i).SetText(lv[i]);
    l.CommandGo1Click();
    ASSERT_FALSE(l.LabelWarning->Caption().empty()); // a warning of the 32000-lb landing
    t.Text1(3).SetText("7100");                      // typed after the last save
    l.Text1(3).SetText("6500");
    t.Text1(5).SetFocus();
    l.Text1(5).SetFocus();
    Settle();
  }

  static void Choose(Win from, Win to) {
    if (from == Win::Takeoff)
      (to == Win::Landing ? TakeoffWindow().mnuLanding : TakeoffWindow().mnuWB)->Trigger();
    else if (from == Win::Landing)
      (to == Win::Takeoff ? LandingWindow().mnuTakeoff : LandingWindow().mnuWB)->Trigger();
    else
      (to == Win::Takeoff ? WBWindow().mnuTakeoff : WBWindow().mnuLanding)->Trigger();
    Settle();
  }

  static bool Shown(Win w) {
    return w == Win::Takeoff   ? TakeoffWindowVisible()
           : w == Win::Landing ? LandingWindowVisible()
                               : WBWindowVisible();
  }

  static bool FocusInFirstBox(Win w) {
    return w == Win::Takeoff   ? TakeoffWindow().Text1(1).HasFocus()
           : w == Win::Landing ? LandingWindow().Text1(1).HasFocus()
                               : WBWindow().TextSeat1(1).HasFocus();
  }
};

} // namespace

// A switch to the weight-and-balance window unloads the calculation window
// left; the settings load creates it again, so it shows its load step's
// texts, not the last results. A switch between the calculation windows only
// hides the one left. Inputs typed before any switch are saved first.
TEST_F(WindowSwitchTest, WindowsLeftForWeightAndBalanceComeBackAsLoaded) {
  struct Case {
    const char *name;
    Win start;
    std::vector<Win> path; ///< the windows chosen, in turn
    bool takeoff_anew, landing_anew;
  } cases[] = {
      {"takeoff to landing", Win::Takeoff, {Win::Landing}, false, false},
      {"landing to takeoff", Win::Landing, {Win::Takeoff}, false, false},
      {"takeoff to w&b", Win::Takeoff, {Win::WB}, true, false},
      {"takeoff, w&b, takeoff", Win::Takeoff, {Win::WB, Win::Takeoff}, true, false},
      {"landing, w&b, landing", Win::Landing, {Win::WB, Win::Landing}, false, true},
      {"takeoff, w&b, landing", Win::Takeoff, {Win::WB, Win::Landing}, true, false},
      {"landing, w&b, takeoff, landing",
       Win::Landing,
       {Win::WB, Win::Takeoff, Win::Landing},
       false,
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    StartWithResults(c.start);
    Win at = c.start;
    for (Win next : c.path) {
      Choose(at, next);
      at = next;
      EXPECT_TRUE(Shown(at));
      EXPECT_TRUE(FocusInFirstBox(at));
      for (Win other : {Win::Takeoff, Win::Landing, Win::WB})
        if (other != at)
          EXPECT_FALSE(Shown(other));
    }
    EXPECT_EQ(ended_, 0);
    Form1T &t = TakeoffWindow();
    Form1L &l = LandingWindow();
    EXPECT_EQ(t.Text1(3).Text(), "7100");
    EXPECT_EQ(l.Text1(3).Text(), "6500");
    EXPECT_EQ(t.TextOutputA->Text() == kTakeoffLoadText, c.takeoff_anew);
    EXPECT_EQ(t.TextOutputB->Text() == "\r\n", c.takeoff_anew);
    EXPECT_EQ(l.TextOutputA->Text() == kLandingLoadText, c.landing_anew);
    EXPECT_EQ(l.LabelWarning->Caption().empty(), c.landing_anew);
    // Created anew, the landing window's caption is its load step's.
    EXPECT_EQ(l.Caption().rfind(c.landing_anew ? "LANDING" : "Landing", 0), 0u) << l.Caption();
    // A window created anew still names the aircraft.
    EXPECT_EQ(t.LabelIdent1->Caption(), "ZR-001,  Zarn ");
    EXPECT_EQ(l.LabelIdent1->Caption(), "ZR-001,  Zarn ");
  }
}

// The calculation window left for the other one keeps its controls, not the
// picture of it held for the screen: shown again, it is painted anew with its
// inputs and results as they were.
TEST_F(WindowSwitchTest, AHiddenWindowGivesBackItsPicture) {
  StartWithResults(Win::Takeoff);
  const auto picture = [](const platform::Form &f) {
    const QBackingStore *b = f.Widget()->window()->backingStore();
    return b ? b->size() : QSize();
  };
  const std::string results = TakeoffWindow().TextOutputA->Text();
  ASSERT_FALSE(picture(TakeoffWindow()).isEmpty());
  Choose(Win::Takeoff, Win::Landing);
  EXPECT_TRUE(picture(TakeoffWindow()).isEmpty());
  EXPECT_FALSE(picture(LandingWindow()).isEmpty());
  Choose(Win::Landing, Win::Takeoff);
  EXPECT_FALSE(picture(TakeoffWindow()).isEmpty());
  EXPECT_TRUE(picture(LandingWindow()).isEmpty());
  EXPECT_TRUE(TakeoffWindowVisible());
  EXPECT_EQ(TakeoffWindow().TextOutputA->Text(), results);
  EXPECT_EQ(TakeoffWindow().Text1(3).Text(), "7100");
  EXPECT_TRUE(TakeoffWindow().Text1(1).HasFocus());
}

TEST_F(WindowSwitchTest, WindowsTakeThePlaceOfTheOneLeft) {
  StartWithResults(Win::Takeoff);
  TakeoffWindow().Move(1500, 900);
  Choose(Win::Takeoff, Win::WB);
  EXPECT_EQ(WBWindow().Left(), 1500);
  EXPECT_EQ(WBWindow().Top(), 900);
  EXPECT_EQ(State().CalcMode, "WB");
  // The settings written first name the window the user was in.
  EXPECT_EQ(SettingsLines().at(3), "\"Takeoff\"");
  WBWindow().Move(3000, 600);
  Choose(Win::WB, Win::Landing);
  EXPECT_EQ(LandingWindow().Left(), 3000);
  EXPECT_EQ(LandingWindow().Top(), 600);
}

} // namespace zarn
