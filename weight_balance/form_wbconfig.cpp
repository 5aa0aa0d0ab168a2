// The station-configuration window: controls, keys, file and buttons.
#include "weight_balance/form_wbconfig.h"

#include <cmath>
#include <string>

#include "core/numbers.h"
#include "core/performance_state.h"
#include "platform/dialogs.h"
#include "platform/units.h"
#include "weight_balance/form1wb.h"
#include "weight_balance/strict_number.h"
#include "weight_balance/wb_config.h"
#include "weight_balance/wb_go.h"
#include "weight_balance/wb_keys.h"

namespace zarn {

using platform::Bgr;
using platform::Font;

namespace {
const Font kFrameFont{"MS Sans Serif", 9.75, true};
const Font kBoxFont{"MS Sans Serif", 8.25, true};
const Font kRowFont{"MS Sans Serif", 10, true};
constexpr unsigned long kBack = Bgr(210, 213, 206);
constexpr const char *kBaggTip = "MAX TAILCONE BAGGAGE WEIGHT  1000 lb";

// One slot serves both WBConfigWindow and WBConfigWindowVisible. As a function-local static it is
// constructed at the first call, not during start-up of the program.
platform::FormSlot<FormWBconfig> &Slot() {
  static platform::FormSlot<FormWBconfig> slot;
  return slot;
}

platform::Answer Ask(const std::string &text, const std::string &title, platform::Buttons b) {
  return platform::CurrentDialogs().messages->Show(text, title, b);
}

// Two leading blanks stand in for the missing tens digit, so "  7" lines up roughly under "12".
std::string RowCaption(int i) { return (i <= 9 ? "  " : "") + std::to_string(i); }

/// A count typed into a count box, committed by Enter when it is a whole
/// number of stations the windows have rows for; otherwise none.
std::optional<int> TypedCount(const std::string &text, int max) {
  const auto v = StrictNumber(text);
  if (!v)
    return std::nullopt;
  const double n = std::nearbyint(*v); // halves to the even neighbour
  // The range is tested after rounding, so with a max of 24 a typed 24.5 becomes 24 and passes,
  // while 0.5 becomes 0 and is refused. The test also keeps the cast below within what an int can
  // hold.
  if (n < 1 || n > max)
    return std::nullopt;
  return static_cast<int>(n);
}
} // namespace

FormWBconfig &WBConfigWindow() { return Slot()(); }
bool WBConfigWindowVisible() { return Slot().Visible(); }

// The order matters: WireHeadKeys sets handlers on boxes that BuildHead creates, and BuildRows
// puts its rows into frames from BuildHead. Load places the frames later.
FormWBconfig::FormWBconfig() {
  SetCaption("W&B Configuration");
  SetBorderless();
  SetBackColor(kBack);
  BuildButtons();
  BuildHead();
  WireHeadKeys();
  BuildRows();
  // The station-count frame reaches under the backup buttons: they stay on top.
  for (auto *b :
       {CommandCancel.get(), CommandDone.get(), CommandBackup.get(), CommandRetrieve.get()})
    b->Raise();
  SetEscapeButton(*CommandCancel);
}

void FormWBconfig::BuildButtons() {
  LabelTitle = std::make_unique<Label>(*this, "Weight & Balance Configuration Setup");
  LabelTitle->Move(300, 120, 5745, 375);
  LabelTitle->SetForeColor(Bgr(255, 0, 0));
  struct B {
    // A reference to the member pointer, so the loop below fills CommandCancel and the others
    // directly through the table.
    std::unique_ptr<platform::CommandButton> &b;
    const char *caption;
    int left, top, width, height;
    unsigned long back;
    void (FormWBconfig::*step)();
  } buttons[] = {
      {CommandCancel, "Cancel", 5000, 150, 975, 315, Bgr(252, 251, 216),
       &FormWBconfig::CommandCancelClick},
      {CommandDone, "Save", 6000, 150, 975, 315, Bgr(252, 251, 216),
       &FormWBconfig::CommandDoneClick},
      {CommandBackup, "Create a Backup File", 7140, 120, 1755, 300, Bgr(192, 255, 192),
       &FormWBconfig::CommandBackupClick},
      {CommandRetrieve, "Retrieve from Backup", 7140, 435, 1755, 300, Bgr(255, 192, 192),
       &FormWBconfig::CommandRetrieveClick},
  };
  for (const B &b : buttons) {
    b.b = std::make_unique<platform::CommandButton>(*this, b.caption);
    b.b->Move(b.left, b.top, b.width, b.height);
    b.b->SetBackColor(b.back);
    // The step is copied into the handler because the table is local and is gone by the time a
    // button is clicked.
    b.b->OnClick = [this, step = b.step] { (this->*step)(); };
  }
}

void FormWBconfig::BuildHead() {
  auto frame = [this](std::unique_ptr<Frame> &f, const char *caption) {
    f = std::make_unique<Frame>(*this, caption);
    f->SetBackColor(kBack);
    f->SetCaptionColor(Bgr(0, 0, 255));
    f->SetFont(kFrameFont);
  };
  // The frames come first because every label and box below is created inside one of them.
  // Positions given here are relative to that frame.
  frame(FrameBOW, "B.O.W. Info.");
  frame(Frame1, "Number of Stations");
  frame(FrameLoad1, "Seat-Stations: Names and Arms");
  frame(FrameBags1, "Baggage-Stations: Names and Arms");
  FrameBags1->SetToolTip(kBaggTip);
  auto label = [](std::unique_ptr<Label> &l, Frame &f, const char *caption, int left, int top,
                  int width) {
    l = std::make_unique<Label>(f, caption);
    l->Move(left, top, width, 300);
    l->SetFont(kBoxFont);
  };
  auto box = [](std::unique_ptr<TextBox> &t, Frame &f, int left, int top, int width) {
    t = std::make_unique<TextBox>(f, "");
    t->Move(left, top, width, 325);
    t->SetFont(kBoxFont);
    t->SetAlignmentRight();
    // The capture refers to the member pointer passed in, not to a local, so it stays valid as
    // long as the form does.
    t->OnGotFocus = [&t] { t->SelectAll(); };
    t->OnKeyPress = [](int code) { return WBConfigKeyFilter(code, false); };
  };
  label(LabelBOW, *FrameBOW, "B.O.W.    (lb)", 90, 300, 1400);
  box(TextBOW, *FrameBOW, 1500, 220, 1100);
  label(LabelBOWarm, *FrameBOW, "B.O.W. Arm (in)", 90, 630, 1400);
  box(TextBOWarm, *FrameBOW, 1500, 550, 1100);
  label(Label3, *Frame1, "Number of Seats (including pilots)....", 45, 255, 3150);
  box(Text2, *Frame1, 3250, 240, 900);
  label(Label4, *Frame1, "(Max. 24)", 4300, 250, 950);
  label(Label2, *Frame1, "Number of Baggage Areas.................", 45, 580, 3150);
  box(Text1, *Frame1, 3250, 550, 900);
  label(Label5, *Frame1, "(Max. 10)", 4300, 600, 950);
  label(Label6, *FrameLoad1, "Please Enter Seating Area Labels and Seats CG Arms in Inches", 420, 240,
        7000);
  label(Label9, *FrameBags1, "Please Enter Baggage Area Labels and Baggage CG Arms in Inches", 240,
        300, 7000);
  Label9->SetToolTip(kBaggTip);
}

void FormWBconfig::WireHeadKeys() {
  // The handlers below keep this reference for the life of the window, so State() must go on
  // returning the same object.
  PerformanceState &s = State();
  // Enter commits the typed value at once; a text that is not a number
  // leaves the value as it was.
  TextBOW->OnKeyDown = [this, &s](int key) {
    if (key == 40)
      TextBOWarm->SetFocus();
    if (key == 13) {
      if (const auto v = StrictNumber(TextBOW->Text()))
        s.BOWLb = *v;
      TextBOWarm->SetFocus();
    }
    return key == 13 || key == 40;
  };
  TextBOWarm->OnKeyDown = [this, &s](int key) {
    if (key == 38)
      TextBOW->SetFocus();
    if (key == 13) {
      if (const auto v = StrictNumber(TextBOWarm->Text()))
        s.BOWArmIn = *v;
      Text2->SetFocus();
    }
    return key == 13 || key == 38;
  };
  Text2->OnKeyDown = [this, &s](int key) {
    if (key == 40)
      Text1->SetFocus();
    if (key == 13) {
      // A refused count leaves NumSeats alone and the text in the box, and the focus moves on all
      // the same. CommandDoneClick later brings such a text into range.
      if (const auto n = TypedCount(Text2->Text(), s.MaxSeats))
        s.NumSeats = *n;
      Text1->SetFocus();
    }
    return key == 13 || key == 40;
  };
  Text1->OnKeyDown = [this, &s](int key) {
    if (key == 38)
      Text2->SetFocus();
    // This is the last box of the head, so Enter commits the count and the focus stays here.
    if (key == 13)
      if (const auto n = TypedCount(Text1->Text(), s.MaxBaggAreas))
        s.NumBaggAreas = *n;
    return key == 13 || key == 38;
  };
}

// Links one box to its neighbours in a column. A null up or down marks the end of the column: that
// arrow key moves nothing and is reported as not handled, whereas Enter is always reported as
// handled. The boxes pointed to must live as long as this one.
void FormWBconfig::WireMove(TextBox &box, TextBox *up, TextBox *down, TextBox *enter) {
  box.OnGotFocus = [&box] { box.SelectAll(); };
  box.OnKeyDown = [up, down, enter](int key) {
    TextBox *to = key == 38 ? up : key == 40 ? down : key == 13 ? enter : nullptr;
    if (to)
      to->SetFocus();
    return key == 13 || to != nullptr;
  };
}

void FormWBconfig::BuildRows() {
  auto rows = [this](auto &labels, auto &names, auto &arms, Frame &frame, int count, int column) {
    for (int i = 1; i <= count; ++i) {
      // Rows fill the left column first, then the right. With 12 to a column, seat 12 gets row 11
      // and top 600 + 325 × 11 = 4175, so it ends at 4500 inside the 4650 high frame. Seat 13
      // wraps to row 0 at left 3930.
      const int row = (i - 1) % column, top = 600 + 325 * row;
      const int label_left = i <= column ? 50 : 3930;
      Label &l = labels.Make(i, frame, RowCaption(i));
      l.Move(label_left, top + 50, 250, 325);
      l.SetFont(kRowFont);
      TextBox &n = names.Make(i, frame, "");
      n.Move(label_left + 280, top, 1900, 325);
      n.SetFont({"MS Sans Serif", 10, false});
      TextBox &a = arms.Make(i, frame, "");
      a.Move(label_left + 280 + 1900, top, 900, 325);
      a.SetFont({"MS Sans Serif", 10, false});
      a.SetAlignmentRight();
      // Only the arm boxes filter their keys; the name boxes take free text.
      a.OnKeyPress = [](int code) { return WBConfigKeyFilter(code, true); };
    }
    // Wiring needs a second pass because each box points to the next one, which must already
    // exist. Names and arms form separate chains, and Enter wraps: from name 24 it goes to name 1,
    // not to an arm.
    for (int i = 1; i <= count; ++i) {
      WireMove(names(i), i > 1 ? &names(i - 1) : nullptr, i < count ? &names(i + 1) : nullptr,
               &names(i < count ? i + 1 : 1));
      WireMove(arms(i), i > 1 ? &arms(i - 1) : nullptr, i < count ? &arms(i + 1) : nullptr,
               &arms(i < count ? i + 1 : 1));
    }
  };
  rows(LabelSeat1, NameSeat1, TextSeat1, *FrameLoad1, 24, 12);
  rows(LabelBagg1, NameBagg1, TextBagg1, *FrameBags1, 10, 5);
}

void FormWBconfig::Load() {
  Form1WB &main = WBWindow();
  Move(main.Left(), main.Top());
  SetSize(9000, 8900);
  // Each frame is placed from the one before it, so this order must hold. FrameLoad1 starts at 600
  // + 970 + 80 = 1650 and FrameBags1 at 1650 + 4650 + 80 = 6380, ending at 8855, just inside the
  // form's height of 8900.
  FrameBOW->Move(250, 600, 2700, 970);
  Frame1->Move(FrameBOW->Left() + FrameBOW->Width() + 10, FrameBOW->Top(), 5300, 970);
  FrameLoad1->Move(350, FrameBOW->Top() + FrameBOW->Height() + 80, 7800, 4650);
  FrameBags1->Move(350, FrameLoad1->Top() + FrameLoad1->Height() + 80, 7800, 2475);
  LabelTitle->SetFont({"MS Sans Serif", 12, true});
  // The counts and load texts must be taken before LoadWBsettings runs, since it overwrites both
  // the counts in the state and the main window's load boxes. PutLoadsBack depends on these
  // copies. Index 0 of the text arrays stays unused.
  opened_seats_ = State().NumSeats;
  opened_baggs_ = State().NumBaggAreas;
  for (int i = 1; i <= 24; ++i)
    opened_seat_texts_[static_cast<size_t>(i)] = main.TextSeat1(i).Text();
  for (int i = 1; i <= 10; ++i)
    opened_bagg_texts_[static_cast<size_t>(i)] = main.TextBagg1(i).Text();
  LoadWBsettings();
}

void FormWBconfig::LoadWBsettings() {
  // A missing or short file gives the shipped configuration.
  const WBConfig c = ReadWBConfig(State().ProgPath);
  Form1WB &main = WBWindow();
  TextBOW->SetText(c.BOW);
  TextBOWarm->SetText(c.BOWArm);
  for (int i = 1; i <= 24; ++i) {
    // The loads from the file go into the main window, replacing what the user had there. This is
    // why both ways of closing, Save and Cancel, end with PutLoadsBack.
    main.TextSeat1(i).SetText(c.SeatLoad[static_cast<size_t>(i)]);
    NameSeat1(i).SetText(c.SeatName[static_cast<size_t>(i)]);
    TextSeat1(i).SetText(c.SeatArm[static_cast<size_t>(i)]);
  }
  for (int i = 1; i <= 10; ++i) {
    main.TextBagg1(i).SetText(c.BaggLoad[static_cast<size_t>(i)]);
    NameBagg1(i).SetText(c.BaggName[static_cast<size_t>(i)]);
    TextBagg1(i).SetText(c.BaggArm[static_cast<size_t>(i)]);
  }
  main.TextFuel1->SetText(c.Fuel[1]);
  main.TextFuel2->SetText(c.Fuel[2]);
  main.TextFuel3->SetText(c.Fuel[3]);
  PerformanceState &s = State();
  // A count the file does not give leaves the current one standing, and the box then shows
  // whichever count is in force.
  if (c.NumSeats)
    s.NumSeats = *c.NumSeats;
  Text2->SetText(std::to_string(s.NumSeats));
  if (c.NumBaggAreas)
    s.NumBaggAreas = *c.NumBaggAreas;
  Text1->SetText(std::to_string(s.NumBaggAreas));
}

// Gathers the configuration from two windows: names, arms, BOW and counts from this one, loads and
// fuel from the main one. All 24 seats and 10 baggage rows are written, whatever the counts in
// use.
void FormWBconfig::SaveWBsettings() {
  Form1WB &main = WBWindow();
  WBConfig c;
  c.BOW = TextBOW->Text();
  c.BOWArm = TextBOWarm->Text();
  for (int i = 1; i <= 24; ++i) {
    c.SeatLoad[static_cast<size_t>(i)] = main.TextSeat1(i).Text();
    c.SeatName[static_cast<size_t>(i)] = NameSeat1(i).Text();
    c.SeatArm[static_cast<size_t>(i)] = TextSeat1(i).Text();
  }
  for (int i = 1; i <= 10; ++i) {
    c.BaggLoad[static_cast<size_t>(i)] = main.TextBagg1(i).Text();
    c.BaggName[static_cast<size_t>(i)] = NameBagg1(i).Text();
    c.BaggArm[static_cast<size_t>(i)] = TextBagg1(i).Text();
  }
  c.Fuel[1] = main.TextFuel1->Text();
  c.Fuel[2] = main.TextFuel2->Text();
  c.Fuel[3] = main.TextFuel3->Text();
  TakeStationBoxes(c, Text2->Text(), Text1->Text());
  // The arms are shown again only after TakeStationBoxes, which may have changed them in c, so the
  // boxes match what is written to the file.
  for (int i = 1; i <= 24; ++i)
    TextSeat1(i).SetText(c.SeatArm[static_cast<size_t>(i)]); // an empty arm shows "0"
  for (int i = 1; i <= 10; ++i)
    TextBagg1(i).SetText(c.BaggArm[static_cast<size_t>(i)]);
  if (!WriteWBConfig(State().ProgPath, c))
    Ask("Could not save\r\n" + State().ProgPath + "/" + kWBConfigFile, "Zarn",
        platform::Buttons::Ok);
}

void FormWBconfig::UpdateFormWB() { WBWindow().SpremiWBFormu(); }

// The loads kept when this window opened go back into the main window's boxes
// of the stations in use; a station that came into use since keeps the load
// the file gave it.
void FormWBconfig::PutLoadsBack() {
  // The numeric backups are only read in this class, so they must have been filled before this
  // runs. The counts in the state must also be final by now, because they decide how many boxes
  // are restored.
  const PerformanceState &s = State();
  Form1WB &main = WBWindow();
  const auto put_back = [](TextBox &box, double load, const std::string &typed) {
    box.SetText(std::isfinite(load) ? NumberText(load) : typed);
  };
  // The smaller count wins. Opened with 4 seats and now at 6, seats 1 to 4 are restored and 5 and
  // 6 keep the file's loads; opened with 8 and now at 6, only 1 to 6 are restored.
  for (int i = 1; i <= std::min(s.NumSeats, opened_seats_); ++i)
    put_back(main.TextSeat1(i), s.SeatLoadBackupLb[i], opened_seat_texts_[static_cast<size_t>(i)]);
  for (int i = 1; i <= std::min(s.NumBaggAreas, opened_baggs_); ++i)
    put_back(main.TextBagg1(i), s.BaggLoadBackupLb[i], opened_bagg_texts_[static_cast<size_t>(i)]);
}

void FormWBconfig::CommandDoneClick() {
  // Rewrites the box itself, so the user and SaveWBsettings both see the corrected count: an empty
  // text or "0" becomes "1", and "30" seats becomes "24".
  auto bound = [](TextBox &box, int max) {
    if (box.Text().empty() || BoxNumber(box.Text()) < 1)
      box.SetText("1");
    else if (BoxNumber(box.Text()) > max)
      box.SetText(std::to_string(max));
  };
  PerformanceState &s = State();
  bound(*Text2, 24);
  bound(*Text1, 10);
  // A fraction inside the range passes the bound above and is rounded here, so "3.6" stays in the
  // box while 4 goes to BoundedCount.
  s.NumSeats = BoundedCount(std::nearbyint(BoxNumber(Text2->Text())), 24);
  s.NumBaggAreas = BoundedCount(std::nearbyint(BoxNumber(Text1->Text())), 10);
  // An empty weight is set to "0" and saving stops once, so the user sees the value. Pressing Save
  // again accepts the 0. The arm below is treated the same way.
  if (TextBOW->Text().empty()) {
    TextBOW->SetText("0");
    Ask("Check BOW!", "Zarn", platform::Buttons::Ok);
    return;
  }
  if (TextBOWarm->Text().empty()) {
    TextBOWarm->SetText("0");
    Ask("Check BOW Arm!", "Zarn", platform::Buttons::Ok);
    return;
  }
  // Digits beyond the range of a double are no arm: kept, they would make
  // every moment infinite and be written back as 0.
  const auto arm_fault = [&](TextBox &arm, const TextBox &name, const char *kind, int i) {
    // Returns true when saving must stop. The message names the station by its label, or as "Seat
    // 7" when the label is empty, and the focus goes to the arm at fault.
    if (std::isfinite(BoxNumber(arm.Text())))
      return false;
    Ask(kWBCorrectArm + (name.Text().empty() ? kind + std::to_string(i) : name.Text()), "Zarn",
        platform::Buttons::Ok);
    arm.SetFocus();
    return true;
  };
  // Rows beyond the counts in use are checked too, because SaveWBsettings writes them all.
  for (int i = 1; i <= 24; ++i)
    if (arm_fault(TextSeat1(i), NameSeat1(i), "Seat ", i))
      return;
  for (int i = 1; i <= 10; ++i)
    if (arm_fault(TextBagg1(i), NameBagg1(i), "Baggage ", i))
      return;
  Form1WB &main = WBWindow();
  main.SetEnabled(true);
  // The order matters. SaveWBsettings reads the loads from the main window's boxes, so it must run
  // before PutLoadsBack changes them, and SaveCurrentSettings comes after so that it runs with the
  // user's loads back in place.
  SaveWBsettings();
  UpdateFormWB();
  PutLoadsBack();
  main.SaveCurrentSettings();
  Unload();
}

void FormWBconfig::CommandCancelClick() {
  WBWindow().SetEnabled(true);
  // Needed even though nothing is being saved, because opening this window put the file's loads
  // into the main window.
  PutLoadsBack();
  Unload();
}

void FormWBconfig::CommandBackupClick() {
  if (Ask(kWBBackupQuestion, kWBWarningTitle, platform::Buttons::YesNo) != platform::Answer::Yes)
    return;
  // Only the folder is passed on, so edits not yet saved from this window are not handed to the
  // backup.
  if (!BackupWBConfig(State().ProgPath))
    Ask(kWBBackupFailed, "Zarn", platform::Buttons::Ok);
}

void FormWBconfig::CommandRetrieveClick() {
  if (Ask(kWBRestoreQuestion, kWBWarningTitle, platform::Buttons::YesNo) != platform::Answer::Yes)
    return;
  if (!RestoreWBConfig(State().ProgPath)) {
    Ask(kWBNoBackup, "Zarn", platform::Buttons::Ok);
    return;
  }
  // The restored file is not read back into either window here, so the boxes and the state still
  // hold the earlier values until the program starts again.
  if (Ask(kWBRestartQuestion, kWBWarningTitle, platform::Buttons::OkCancel) ==
      platform::Answer::Ok) {
    platform::EndNow(); // nothing more is written
    return;
  }
  WBWindow().SetEnabled(true);
}

} // namespace zarn
