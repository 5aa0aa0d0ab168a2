// The windows on a desktop: a window opened from another stays in front of
// it, Esc closes it, and a window placed by its frame keeps its title bar on
// the screen.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTextDocument>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "airport_db/frm_arpt_db.h"
#include "airport_db/frm_db_update.h"
#include "landing/form1l.h"
#include "output/form_about.h"
#include "output/form_file_save.h"
#include "output/form_help.h"
#include "output/form_licence.h"
#include "output/form_print.h"
#include "platform/rtf.h"
#include "weight_balance/form1wb.h"
#include "weight_balance/form_wbconfig.h"
#include "window_fixture.h"

namespace zarn {

namespace {

QWindow *NativeWindow(const platform::Form &f) { return f.Widget()->window()->windowHandle(); }

void PressEscape(platform::Form &f) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(f.Widget(), &press);
}

/// What a menu or button caption shows: "&" marks the access key and is not
/// shown, "&&" shows one "&".
std::string Shown(const std::string &caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && ++i == caption.size())
      break;
    out += caption[i];
  }
  return out;
}

/// The shown captions of a window's menu bar.
std::vector<std::string> MenuBarCaptions(const platform::Form &f) {
  std::vector<std::string> shown;
  for (const QAction *a : f.Widget()->window()->findChild<QMenuBar *>()->actions())
    shown.push_back(Shown(a->text().toStdString()));
  return shown;
}

} // namespace

class DesktopWindowTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenTakeoffWindow();
  }
  Form1T &t() { return TakeoffWindow(); }
};

// Each window that another window opens: transient for its opener while open,
// the opener disabled where it opens the window so, and Esc as the window's
// Cancel, Close, Exit or OK (the licence copy, with no button, closes).
TEST_F(DesktopWindowTest, OpenedWindowsStayInFrontAndEscCloses) {
  struct Case {
    const char *name;
    std::function<platform::Form &()> opener;
    std::function<platform::MenuItem *()> item;
    std::function<platform::Form &()> opened;
    bool disables;
    const char *mode = "Takeoff"; ///< the opener's, while it is the main window
  };
  auto takeoff = [] () -> platform::Form & { return TakeoffWindow(); };
  auto landing = [] () -> platform::Form & { return LandingWindow(); };
  auto wb = [] () -> platform::Form & { return WBWindow(); };
  const Case cases[] = {
      {"airport data", takeoff, [] { return TakeoffWindow().mnuFileDatabase; },
       [] () -> platform::Form & { return AirportDataWindow(); }, true},
      {"airport data from landing", landing, [] { return LandingWindow().mnuAirportsData; },
       [] () -> platform::Form & { return AirportDataWindow(); }, true, "Landing"},
      {"database update", takeoff, [] { return TakeoffWindow().mnuFileUpdate; },
       [] () -> platform::Form & { return DbUpdateWindow(); }, false},
      {"output editor", takeoff, [] { return TakeoffWindow().MnuFileSaveOutput; },
       [] () -> platform::Form & { return FileSaveWindow(); }, false},
      {"print", takeoff, [] { return TakeoffWindow().MnuFilePrint; },
       [] () -> platform::Form & { return PrintWindow(); }, true},
      {"help", takeoff, [] { return TakeoffWindow().mnuHelpMainHelp; },
       [] () -> platform::Form & { return HelpWindow(); }, false},
      {"licence copy", landing, [] { return LandingWindow().mnuHelpLicense; },
       [] () -> platform::Form & { return Licence2Window(); }, false, "Landing"},
      {"about", takeoff, [] { return TakeoffWindow().mnuHelpAbout; },
       [] () -> platform::Form & { return AboutWindow(); }, false},
      {"station configuration", wb, [] { return WBWindow().mnuWBconfig; },
       [] () -> platform::Form & { return WBConfigWindow(); }, true, "WB"},
      {"print from weight and balance", wb, [] { return WBWindow().MnuFilePrint; },
       [] () -> platform::Form & { return PrintWindow(); }, true, "WB"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    platform::Form &opener = c.opener();
    opener.Show();
    State().CalcMode = c.mode;
    c.item()->Trigger();
    Settle();
    platform::Form &opened = c.opened();
    ASSERT_TRUE(opened.Visible());
    ASSERT_NE(NativeWindow(opened), nullptr);
    EXPECT_EQ(NativeWindow(opened)->transientParent(), NativeWindow(opener));
    EXPECT_EQ(opener.Enabled(), !c.disables);
    // Esc in the opener does nothing to the window in front of it.
    PressEscape(opener);
    EXPECT_TRUE(opened.Visible());
    PressEscape(opened);
    EXPECT_TRUE(opened.Unloaded());
    EXPECT_FALSE(opened.Visible());
    EXPECT_TRUE(opener.Enabled());
    Settle();
    opener.Hide();
  }
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_EQ(ended_, 0);
}

// The windows that leave their opener usable stay open when the user goes to
// another main window, in front of that one; with no main window left they
// stand on their own (the about box keeps the program until it closes).
TEST_F(DesktopWindowTest, OpenWindowsFollowTheMainWindow) {
  t().MnuFileSaveOutput->Trigger();
  t().mnuHelpMainHelp->Trigger();
  Settle();
  EXPECT_EQ(NativeWindow(FileSaveWindow())->transientParent(), NativeWindow(t()));
  t().mnuLanding->Trigger();
  Settle();
  for (platform::Form *f : {static_cast<platform::Form *>(&FileSaveWindow()),
                            static_cast<platform::Form *>(&HelpWindow())}) {
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(NativeWindow(*f)->transientParent(), NativeWindow(LandingWindow()));
  }
  // Opened again from the takeoff window, the editor (kept loaded) stands in
  // front of that one.
  LandingWindow().mnuTakeoff->Trigger();
  Settle();
  t().MnuFileSaveOutput->Trigger();
  Settle();
  EXPECT_EQ(NativeWindow(FileSaveWindow())->transientParent(), NativeWindow(t()));
  EXPECT_EQ(NativeWindow(HelpWindow())->transientParent(), NativeWindow(t()));

  FileSaveWindow().Unload();
  HelpWindow().Unload();
  t().mnuHelpAbout->Trigger();
  t().Unload();
  Settle();
  ASSERT_TRUE(AboutWindowVisible());
  EXPECT_EQ(NativeWindow(AboutWindow())->transientParent(), nullptr);
  EXPECT_EQ(ended_, 0);
  PressEscape(AboutWindow());
  Settle();
  EXPECT_EQ(ended_, 1);
}

// Positions are the frame's top-left corner: a window placed where another
// stands, or beside it, reads back that position; one placed above or left of
// every screen comes onto the screen with its title bar.
TEST_F(DesktopWindowTest, PlacedWindowsKeepTheirTitleBarOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  t().Move(3000, 1500);
  Settle();
  EXPECT_NEAR(t().Left(), 3000, 15);
  EXPECT_NEAR(t().Top(), 1500, 15);
  t().mnuAirportsData->Trigger();
  Settle();
  // The airport window's native window exists before it is placed (it is made
  // transient for its caller first): still placed by its frame.
  EXPECT_NEAR(AirportDataWindow().Left(), t().Left() + 500, 15);
  EXPECT_NEAR(AirportDataWindow().Top(), t().Top(), 15);
  AirportDataWindow().CmndCancel->Click();
  Settle();

  // The landing window, shown once and hidden, takes the takeoff window's place.
  t().mnuLanding->Trigger();
  Settle();
  LandingWindow().mnuTakeoff->Trigger();
  Settle();
  t().Move(4500, 2250);
  t().mnuLanding->Trigger();
  Settle();
  EXPECT_NEAR(LandingWindow().Left(), 4500, 15);
  EXPECT_NEAR(LandingWindow().Top(), 2250, 15);

  struct Place {
    int left, top;
  };
  for (const Place p : {Place{-6000, -3000}, Place{0, -450}, Place{2000000, 2000000}}) {
    SCOPED_TRACE(std::to_string(p.left) + ", " + std::to_string(p.top));
    platform::Form &from = TakeoffWindow().Visible() ? static_cast<platform::Form &>(t())
                                                      : LandingWindow();
    platform::Form &to = &from == &t() ? static_cast<platform::Form &>(LandingWindow()) : t();
    from.Move(p.left, p.top);
    Settle();
    (&from == &t() ? t().mnuLanding : LandingWindow().mnuTakeoff)->Trigger();
    Settle();
    ASSERT_TRUE(to.Visible());
    const QRect frame = to.Widget()->window()->frameGeometry();
    EXPECT_GE(frame.top(), screen.top());
    EXPECT_GE(frame.left(), screen.left());
    EXPECT_LE(frame.top(), screen.bottom() - 100);
    EXPECT_LE(frame.left(), screen.right() - 100);
  }
}

// The arms are inches wherever they are named, and an "&" shows once: in the
// captions and in the help documents.
TEST_F(DesktopWindowTest, CaptionsNameInchesAndShowOneAmpersand) {
  WBWindow().Show();
  WBWindow().mnuWBconfig->Trigger();
  FormWBconfig &c = WBConfigWindow();
  HelpWindow().Show();
  struct Case {
    std::string shown, expected;
  };
  const Case cases[] = {
      {c.LabelBOWarm->Caption(), "B.O.W. Arm (in)"},
      {c.Label6->Caption(), "Please Enter Seating Area Labels and Seats CG Arms in Inches"},
      {c.Label9->Caption(), "Please Enter Baggage Area Labels and Baggage CG Arms in Inches"},
      {c.LabelTitle->Caption(), "Weight & Balance Configuration Setup"},
      {MenuBarCaptions(TakeoffWindow()).at(3), "Weight & Bal."},
      {MenuBarCaptions(LandingWindow()).at(3), "Weight & Bal."},
      {Shown(HelpWindow().Command(4).Caption()), "W & B"},
  };
  for (const Case &k : cases)
    EXPECT_EQ(k.shown, k.expected);
  const std::vector<std::string> wb = MenuBarCaptions(WBWindow());
  EXPECT_NE(std::find(wb.begin(), wb.end(), "W&B Configuration"), wb.end());

  for (int i = 1; i <= 7; ++i) {
    SCOPED_TRACE(HelpDocumentName(i));
    QTextDocument doc;
    ASSERT_TRUE(platform::ReadRtf(*ReadWholeFile(Path(HelpDocumentName(i))), doc));
    const std::string text = doc.toPlainText().toStdString();
    EXPECT_EQ(text.find("&&"), std::string::npos);
    EXPECT_EQ(text.find("Ventral"), std::string::npos); // the window hides that box
  }
}

} // namespace zarn
