/*
 * Shows one of seven help documents from the program folder in a read-only box, chosen by a row of
 * buttons. The constructor builds the controls, Load fits the window to the screen and opens
 * document 1, and each button passes its number to ShowDocument. Resize keeps the window above a
 * minimum and the box fitted to it.
 */
#include "output/form_help.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/program_folder.h"
#include "platform/dialogs.h"
#include "platform/units.h"

namespace zarn {

namespace {

platform::FormSlot<FormHelp1> &Slot() {
  static platform::FormSlot<FormHelp1> slot;
  return slot;
}

struct HelpButton {
  const char *caption;
  int left, width;
};
// One button per document, left to right.
constexpr HelpButton kButtons[7] = {{"Quick Start", 45, 1000},  {"TAKEOFF", 1050, 1000},
                                    {"LANDING", 2055, 1000},     {"W && B", 3060, 1000},
                                    {"PRINTING", 4065, 1000},    {"File Saving", 5065, 1000},
                                    {"Airport Database", 6065, 1350}};

constexpr int kMinHeight = 4000;
constexpr int kWrapWidth = 7660;

} // namespace

FormHelp1 &HelpWindow() { return Slot()(); }
bool HelpWindowVisible() { return Slot().Visible(); }

// The zero is fixed text, so the pattern suits one-digit numbers only.
std::string HelpDocumentName(int n) { return "dvbh0" + std::to_string(n) + ".hlp"; }

FormHelp1::FormHelp1() {
  SetCaption("Help Instructions");
  for (int i = 1; i <= 7; ++i) {
    // Buttons count from 1 like the documents, the table from 0: button 4 takes kButtons[3] and
    // opens dvbh04.hlp.
    const HelpButton &b = kButtons[i - 1];
    platform::CommandButton &c = Command.Make(i, *this, b.caption);
    c.Move(b.left, 0, b.width, 330);
    c.SetFont({"MS Sans Serif", 8.25, false});
    c.Widget()->setStyleSheet("padding: 0px 1px;"); // the captions fill their buttons
    // i is captured by value, so each button keeps its own number after the loop ends.
    c.OnClick = [this, i] { ShowDocument(i); };
  }
  CommandClose = std::make_unique<platform::CommandButton>(*this, "Close");
  CommandClose->Move(7500, 0, 750, 400);
  CommandClose->SetBackColor(0x00FFFFFF);
  CommandClose->OnClick = [this] { Unload(); };
  SetEscapeButton(*CommandClose);
  RTBox1 = std::make_unique<RichTextBox>(*this);
  RTBox1->SetReadOnly(true);
  // The minimum width is 7500 + 750 + 200 = 8450, which keeps Close in view.
  SetSizable(CommandClose->Left() + CommandClose->Width() + 200, kMinHeight);
}

void FormHelp1::Load() {
  // -1 means the position is left alone; 0 is set only when that side had to shrink.
  int width = 8880, height = 8100, left = -1, top = -1;
  if (QScreen *screen = QGuiApplication::primaryScreen()) {
    const int screen_width = platform::Twips(screen->availableGeometry().width());
    const int screen_height = platform::Twips(screen->availableGeometry().height());
    if (width > screen_width) {
      width = static_cast<int>(0.95 * screen_width);
      left = 0;
    }
    if (height > screen_height) {
      // On a screen 8000 twips high, 8100 does not fit and becomes 7200.
      height = static_cast<int>(0.9 * screen_height);
      top = 0;
    }
  }
  SetSize(width, height);
  if (left == 0)
    SetLeft(0);
  if (top == 0)
    SetTop(0);
  RTBox1->SetText(" Help will be available soon.");
  PositionRTBox1();
  ShowDocument(1);
}

void FormHelp1::PositionRTBox1() {
  RTBox1->Move(30, 500, CurrentWidth() - 200, CurrentHeight() - 930);
}

void FormHelp1::Resize() {
  if (Minimized())
    return;
  PositionRTBox1();
  const int min_width = CommandClose->Left() + CommandClose->Width() + 200;
  if (CurrentWidth() < min_width || CurrentHeight() < kMinHeight) {
    SetSize(std::max(CurrentWidth(), min_width), std::max(CurrentHeight(), kMinHeight));
    // The box was placed for the size before the correction, so it is placed again.
    PositionRTBox1();
  }
  // The wrap width is fixed and does not follow the window.
  RTBox1->SetRightMargin(kWrapWidth);
}

void FormHelp1::ShowDocument(int n) {
  const std::string name = HelpDocumentName(n);
  if (!RTBox1->LoadFile(ProgFile(name)))
    platform::CurrentDialogs().messages->Show(
        "The help document " + name + " could not be read from the program folder.", "Zarn",
        platform::Buttons::Ok);
}

} // namespace zarn
