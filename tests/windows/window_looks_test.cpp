// How the windows look: every caption fits its control in the fonts it is
// drawn in, every box and label shows its own back colour (not its
// container's), borders keep their shades whatever the text colour, the
// runway list has an edit field, and a long fault list stays readable.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWidget>

#include "caption_fit.h"
#include "landing/form1l.h"
#include "platform/units.h"
#include "weight_balance/form1wb.h"
#include "weight_balance/form_wbconfig.h"
#include "window_fixture.h"

namespace zarn {

namespace {

using platform::Control;

// Each line gets its own line end, so an empty list joins to an empty string. That is why a
// caption check passes when Cut returns "".
std::string Joined(const std::vector<std::string> &lines) {
  std::string all;
  for (const auto &l : lines)
    all += l + "\n";
  return all;
}

/// What the user sees at `at` (pixels inside the control) on its window.
QColor Seen(const Control &c, QPoint at) {
  // The whole top-level window is grabbed, not the control alone, so the pixel shows what its
  // containers and siblings leave visible there. mapTo turns the control's own coordinates into
  // the window's. Each call paints a new picture, so a colour read after a change belongs to the
  // changed window.
  QWidget *window = c.Widget()->window();
  const QImage shot = window->grab().toImage();
  return shot.pixelColor(c.Widget()->mapTo(window, at));
}
// Samples near the upper right corner, just inside the border: in a control 100 pixels wide the
// point is (96, 3). Text that ends before the right edge does not touch it.
QColor Inside(const Control &c) { return Seen(c, {c.Widget()->width() - 4, 3}); }
// For tall boxes and labels, whose text starts at the top: six pixels in from the right and from
// the bottom.
QColor LowerRight(const Control &c) {
  return Seen(c, {c.Widget()->width() - 6, c.Widget()->height() - 6});
}
// Column 0 at half height is the outermost pixel of the control, which is its border and not its
// back colour.
QColor LeftEdge(const Control &c) { return Seen(c, {0, c.Widget()->height() / 2}); }

QColor Rgb(int r, int g, int b) { return QColor(r, g, b); }
QColor SystemWindowBackground() { return QApplication::palette().color(QPalette::Base); }
/// A shade of grey: no red, green or blue tint.
bool Grey(const QColor &c) {
  // The spread between the largest and smallest component decides: (208, 207, 204) has a spread of
  // 4 and counts as grey, while pure red has 255 and does not.
  return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) < 24;
}
// The limit holds for each component by itself, not for their sum: within 4 of white means that
// red, green and blue are each 251 or more.
bool Near(const QColor &a, const QColor &b, int within) {
  return std::abs(a.red() - b.red()) <= within && std::abs(a.green() - b.green()) <= within &&
         std::abs(a.blue() - b.blue()) <= within;
}
// The name has the form #rrggbb, so comparing names ignores alpha, and a failed check prints
// colours that can be read.
std::string Name(const QColor &c) { return c.name().toStdString(); }
// Read from the palette, not from the picture, because the edges of drawn letters blend text and
// back colour. The widget's palette includes what it inherits, so a frame's colour that leaked
// into its option buttons would show here.
QColor TextColour(const Control &c) { return c.Widget()->palette().color(QPalette::WindowText); }

// The seen colour is a value, so every picture for a table is taken while the table is built,
// before the first comparison.
struct ColourCase {
  const char *what;
  QColor seen, expected;
};

// Uses EXPECT, so one wrong colour does not hide the rows after it.
void ExpectColours(std::initializer_list<ColourCase> cases) {
  for (const ColourCase &c : cases)
    EXPECT_EQ(Name(c.seen), Name(c.expected)) << c.what;
}

class WindowLooksTest : public WindowTest {
protected:
  // The mode goes into the settings file as it stands, so the caller must include the quotes, as
  // in "\"Takeoff\"". The splash ticks must come before any use of the windows, since the first
  // tick makes them.
  void StartIn(const char *mode) {
    StartWithSettings({{2, "#FALSE#"}, {4, mode}});
    SplashWindowTicks();
    Settle();
  }
  static void FillTakeoff(int sid_mode) {
    Form1T &t = TakeoffWindow();
    // Entry 0 is a filler, because the boxes count from 1. Box 3 is the runway length and box 13
    // the weight.
    const char *v[14] = {"",   "1000", "90", "8000", "0",     "29.92", "15",
                         "90", "10",   "0",  "0",    "txt11", "txt12", "30000"};
    for (int i = 1; i <= 13; ++i)
      t.Text1(i).SetText(v[i]);
    if (sid_mode == 0)
      t.CommandNoneClick();
    else if (sid_mode == 1) {
      // Boxes 9 and 10 are filled after the click, so they end with these values whatever the
      // click does to them.
      t.CommandSidClick();
      t.Text1(9).SetText("300");
      t.Text1(10).SetText("3000");
    } else {
      t.CommandObsClick();
      t.Text1(9).SetText("100");
      t.Text1(10).SetText("5000");
    }
  }
  // Only the runway length (box 3) and the weight (box 9) vary between callers; the other inputs
  // stay fixed, so a different warning comes from these two.
  static void FillLanding(const char *runway, const char *weight) {
    Form1L &l = LandingWindow();
    const char *v[10] = {"", "1000", "90", runway, "0", "29.92", "15", "90", "10", weight};
    for (int i = 1; i <= 9; ++i)
      l.Text1(i).SetText(v[i]);
  }
  // Pending events run first, so the captions are measured in their final layout. The check covers
  // the whole top-level window, not only the form's direct controls.
  static std::string Cut(const platform::Form &f) {
    Settle();
    return Joined(CaptionsThatDoNotFit(f.Widget()->window()));
  }
};

} // namespace

// One table over the states in which the windows show their longest texts.
TEST_F(WindowLooksTest, EveryCaptionFitsItsControl) {
  StartIn("\"Takeoff\"");
  Form1T &t = TakeoffWindow();
  EXPECT_EQ(Cut(t), "") << "as loaded";
  for (int mode : {0, 1, 2}) {
    FillTakeoff(mode);
    t.CommandGo1Click();
    // Black text means that results are on show; a fault list turns the box red. Without this
    // check the captions could be measured on refused inputs.
    EXPECT_EQ(t.TextOutputA->ForeColor(), 0u) << "results in mode " << mode;
    EXPECT_EQ(Cut(t), "") << "climb requirement mode " << mode;
  }
  t.Combo1->SetListIndex(2); // the longest item of the list
  EXPECT_EQ(Cut(t), "") << "slush";

  t.mnuLanding->Trigger();
  Form1L &l = LandingWindow();
  EXPECT_EQ(Cut(l), "") << "landing as shown";
  for (const char *weight : {"30000", "32000", "35650"}) {
    FillLanding("8000", weight);
    l.CommandGo1Click();
    // The warning's text goes into the failure message, since it is what changes with the weight.
    EXPECT_EQ(Cut(l), "") << "landing at " << weight << ": " << l.LabelWarning->Caption();
  }
  FillLanding("5000", "32000"); // the distance warning
  l.CommandGo1Click();
  EXPECT_EQ(l.LabelWarning->Caption(), "Landing Distance > Runway Length!");
  EXPECT_EQ(Cut(l), "") << "distance warning";
  l.Combo1->SetListIndex(1);
  FillLanding("8000", "30000");
  l.CommandGo1Click();
  EXPECT_EQ(Cut(l), "") << "wet, with the dry block";

  l.mnuWB->Trigger();
  Form1WB &wb = WBWindow();
  EXPECT_EQ(Cut(wb), "") << "weight and balance as loaded";
  wb.TextFuel1->SetText("15000");
  wb.CommandGo1Click();
  EXPECT_TRUE(wb.LabelWarning->Visible());
  EXPECT_EQ(Cut(wb), "") << "after Go, with the warning";
  // The counts must be in the shared state before the save and before SpremiWBFormu, because the
  // captions are measured on the window as those two calls leave it.
  State().NumSeats = 24;
  State().NumBaggAreas = 10;
  wb.SaveCurrentSettings();
  wb.SpremiWBFormu();
  EXPECT_EQ(Cut(wb), "") << "every station in use";
  wb.MnuWBconfigClick();
  EXPECT_EQ(Cut(WBConfigWindow()), "") << "station configuration";
}

// The check above would pass on a window it could not read: it does find a
// caption that is cut.
TEST_F(WindowLooksTest, ACutCaptionIsFound) {
  StartIn("\"Takeoff\"");
  Form1T &t = TakeoffWindow();
  // The last two arguments are the new width and height. The label and the button both become too
  // narrow for their captions, while the texts stay the same.
  t.Label1(1).Move(180, 270, 600, 270);
  t.CommandSid->Move(1680, 300, 500, 375);
  const std::string cut = Cut(t);
  EXPECT_NE(cut.find("Airport Elevation (QLabel)"), std::string::npos) << cut;
  EXPECT_NE(cut.find("SID Gradient (QPushButton)"), std::string::npos) << cut;
}

TEST_F(WindowLooksTest, BoxesAndLabelsShowTheirOwnColours) {
  StartIn("\"Takeoff\"");
  Form1T &t = TakeoffWindow();
  FillTakeoff(1);
  t.Text1(3).SetText("1500");
  t.CommandGo1Click(); // a fault list: the left box's text turns red
  // The input boxes are compared with the palette's base colour, so the test follows the desktop
  // theme; the frame's grey is a fixed colour.
  const QColor frame0 = Rgb(208, 207, 204), white = SystemWindowBackground();
  ExpectColours({
      {"takeoff input box", Inside(t.Text1(2)), white},
      {"takeoff SID box", Inside(t.Text1(10)), white},
      {"takeoff weight box", Inside(t.Text1(13)), white},
      {"takeoff airport line", LowerRight(t.TextInfo(1)), white},
      {"takeoff left result box", LowerRight(*t.TextOutputA), white},
      {"takeoff right result box", LowerRight(*t.TextOutputB), white},
      {"takeoff window", Seen(*t.Frame0, {646, 10}), frame0},
      {"Use Proposed Weight", Seen(t.CheckWeight(1), {t.CheckWeight(1).Widget()->width() - 2, 1}),
       frame0},
      {"identification line", Inside(*t.LabelIdent1), Rgb(0x42, 0x47, 0x4A)},
      {"empty limit label", Seen(*t.LabelWarning, {20, 10}), Rgb(237, 239, 237)},
      // The frame's caption colour stays the frame's.
      {"flaps caption", TextColour(*t.Frame1Flaps), Rgb(0, 0, 192)},
      {"flaps option", TextColour(*t.OptionFlaps1), Rgb(0, 0, 0)},
  });
  // Red is in the lowest byte, so 0xFF is pure red. The border checks below prove something only
  // while the text is red: a border shaded from the text colour would then carry a red tint and
  // fail Grey.
  ASSERT_EQ(t.TextOutputA->ForeColor(), 0x000000FFu);
  EXPECT_TRUE(Grey(LeftEdge(*t.TextOutputA))) << Name(LeftEdge(*t.TextOutputA));
  EXPECT_TRUE(Grey(LeftEdge(*t.LabelWarning))) << Name(LeftEdge(*t.LabelWarning));

  t.mnuLanding->Trigger();
  Settle();
  Form1L &l = LandingWindow();
  FillLanding("12000", "30000");
  l.CommandGo1Click(); // no warning: the label at rest, green and empty
  // The empty caption is a precondition: the label's resting colour can be judged only when no
  // warning is on show.
  ASSERT_EQ(l.LabelWarning->Caption(), "");
  ExpectColours({
      {"landing input box", Inside(l.Text1(2)), white},
      {"landing weight box", Seen(l.Text1(9), {4, 3}), white},
      {"landing left result box", LowerRight(*l.TextOutputA), white},
      {"landing right result box", LowerRight(*l.TextOutputB), white},
      {"landing window", Seen(*l.Frame0, {646, 10}), frame0},
      {"landing limit label", Seen(*l.LabelWarning, {20, 10}), Rgb(237, 239, 237)},
      {"anti-ice option", TextColour(*l.OptionEAI1), Rgb(0, 0, 0)},
  });
  EXPECT_TRUE(Grey(LeftEdge(*l.LabelWarning))) << Name(LeftEdge(*l.LabelWarning));

  l.mnuWB->Trigger();
  Settle();
  Form1WB &wb = WBWindow();
  const QColor wb_back = Rgb(244, 237, 219);
  ExpectColours({
      {"seat box", Seen(wb.TextSeat1(2), {4, 3}), white},
      {"seat label", LowerRight(wb.LabelSeat1(2)), Rgb(255, 255, 255)},
      {"baggage box", Seen(wb.TextBagg1(1), {4, 3}), white},
      {"fuel box", Seen(*wb.TextFuel2, {wb.TextFuel2->Widget()->width() - 4, 3}), white},
      {"takeoff weight box", Seen(*wb.TextTOW, {4, 3}), white},
      {"trim box", Seen(*wb.TextTrim0, {4, 3}), white},
      {"weight-and-balance window", Seen(*wb.Frame1, {5, wb.Frame1->Widget()->height() - 40}),
       wb_back},
  });

  // A frame's inside is its colour under the style's faint shade.
  const QColor chart = Seen(*wb.FrameCGenv1, {wb.FrameCGenv1->Widget()->width() - 30, 60});
  EXPECT_TRUE(Near(chart, Rgb(255, 255, 255), 4)) << "envelope chart shows " << Name(chart);

  wb.MnuWBconfigClick();
  FormWBconfig &c = WBConfigWindow();
  Settle();
  ExpectColours({
      {"BOW box", Seen(*c.TextBOW, {4, 3}), white},
      {"station name box", LowerRight(c.NameSeat1(2)), white},
      {"station arm box", Seen(c.TextSeat1(2), {4, 3}), white},
      {"row number", TextColour(c.LabelSeat1(2)), Rgb(0, 0, 0)},
  });
  struct Face {
    const char *what;
    const platform::CommandButton &b;
    QColor colour;
  } faces[] = {{"Cancel", *c.CommandCancel, Rgb(252, 251, 216)},
               {"Save", *c.CommandDone, Rgb(252, 251, 216)},
               {"Create a Backup File", *c.CommandBackup, Rgb(192, 255, 192)},
               {"Retrieve from Backup", *c.CommandRetrieve, Rgb(255, 192, 192)}};
  // Button faces are sampled at the left edge of the face, at half height, away from a centred
  // caption, and may differ by 2 per component.
  for (const Face &f : faces) {
    const QColor seen = Seen(f.b, {4, f.b.Widget()->height() / 2});
    EXPECT_TRUE(Near(seen, f.colour, 2)) << f.what << " shows " << Name(seen);
  }
}

TEST_F(WindowLooksTest, RunwayListsHaveAnEditFieldThatNamesTheChoice) {
  StartIn("\"Takeoff\"");
  // The landing window is never shown here; its list is tested on the hidden window.
  for (platform::ComboBox *list : {TakeoffWindow().Combo1.get(), LandingWindow().Combo1.get()}) {
    auto *combo = static_cast<QComboBox *>(list->Widget());
    EXPECT_TRUE(combo->isEditable());
    list->SetListIndex(3);
    EXPECT_EQ(combo->lineEdit()->text().toStdString(), "Compacted Snow");
    // "Slush" is another item of the same list, so accepting the typed text would move the
    // selection. setText does not emit editingFinished, hence the explicit signal. Afterwards the
    // field must name item 3 again, the shared condition must be unchanged, and the count of 5
    // shows that the text was not added as an item.
    const int condition = State().RunwayCondition;
    combo->lineEdit()->setText("Slush");
    emit combo->lineEdit()->editingFinished();
    EXPECT_EQ(combo->lineEdit()->text().toStdString(), "Compacted Snow");
    EXPECT_EQ(combo->count(), 5);
    EXPECT_EQ(list->ListIndex(), 3);
    EXPECT_EQ(State().RunwayCondition, condition);
    list->Clear();
    list->SetEditText("Dry Runway"); // as the load step leaves it: nothing selected
    EXPECT_EQ(combo->lineEdit()->text().toStdString(), "Dry Runway");
    EXPECT_EQ(list->ListIndex(), -1);
  }
}

TEST_F(WindowLooksTest, LongFaultListWrapsAndScrolls) {
  StartIn("\"Takeoff\"");
  Form1T &t = TakeoffWindow();
  t.Combo1->SetListIndex(2);
  t.OptionEAI2->SetValue(true);
  t.CommandSidClick();
  // Many entries are out of range together, such as elevation 12000, runway 400 and temperature
  // 60, so that the faults add up to a list longer than the box.
  const char *v[14] = {"",    "12000", "400", "1500", "5", "0", "60",
                       "400", "50",    "0",   "0",    "",  "",  "1"};
  for (int i = 1; i <= 13; ++i)
    t.Text1(i).SetText(v[i]);
  t.CommandGo1Click();
  const std::string list = t.TextOutputA->Text();
  ASSERT_NE(list.find("No Data For Pressure Altitudes Greater Than 10000 ft!"), std::string::npos)
      << list;
  // The scroll ranges follow the layout, so pending events must run before they are read.
  Settle();
  auto *box = static_cast<QPlainTextEdit *>(t.TextOutputA->Widget());
  // A maximum of 0 means no line is wider than the box; a vertical maximum above 0 means there is
  // more text than fits at once.
  EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0) << "a long line goes on the next line";
  EXPECT_GT(box->verticalScrollBar()->maximum(), 0) << "the end of the list can be scrolled to";
  QString shown = QString::fromStdString(list);
  // The control's text uses CR LF, while toPlainText returns bare line feeds.
  shown.replace("\r\n", "\n");
  EXPECT_EQ(box->toPlainText(), shown) << "every fault is in the box";
}

} // namespace zarn
