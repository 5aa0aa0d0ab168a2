// The takeoff window: its controls, menus and keyboard handling.
#include "takeoff/form1t.h"

#include "airport_db/frm_arpt_db.h"
#include "airport_db/frm_db_update.h"
#include "core/performance_state.h"
#include "output/output_menus.h"
#include "takeoff/takeoff_keys.h"

namespace zarn {

using platform::Font;

namespace {
// Colours keep red in the low byte and blue in the third, as 0x000000FF for red elsewhere in this
// window shows. kConfigCaption, 0x00C00000, is therefore a dark blue.
constexpr unsigned long kFrame0Back = 0x00CCCFD0;
constexpr unsigned long kConfigCaption = 0x00C00000;
const Font kBold{"MS Sans Serif", 9.75, true};

// A static inside the function is constructed at the first call, so code that runs during static
// initialisation in another source file can't meet a slot that is not constructed yet.
platform::FormSlot<Form1T> &Slot() {
  static platform::FormSlot<Form1T> slot;
  return slot;
}
} // namespace

// The second pair of parentheses calls the slot object to get the window. The Visible() and
// Exists() queries below go to the slot itself, so a caller who just wants to know about the
// window need not go through the call that creates it.
Form1T &TakeoffWindow() { return Slot()(); }
CalcWindowInputs &TakeoffInputs() { return TakeoffWindow(); }
bool TakeoffWindowVisible() { return Slot().Visible(); }
bool TakeoffWindowExists() { return Slot().Exists(); }

// The order of the build steps matters. BuildFrames() comes first because the later steps
// dereference the frames as parents, and WireKeys() comes after the inputs and the runway box
// because it attaches handlers to controls made there. The texts given here are placeholders until
// Load() sets the starting values.
Form1T::Form1T() {
  SetCaption("Takeoff");
  BuildFrames();
  BuildInputs();
  BuildConfiguration();
  BuildRunwayCondition();
  BuildOutputs();
  BuildMenus();
  WireKeys();
  // Resize() dereferences Frame0, so the size is set after the frames exist.
  SetSize(9885, 9615);
}

void Form1T::BuildFrames() {
  Frame0 = std::make_unique<Frame>(*this, "", false);
  Frame0->Move(0, 0, 10000, 9615);
  Frame0->SetBackColor(kFrame0Back);

  LabelIdent1 = std::make_unique<Label>(*Frame0, "LabelIdent1");
  LabelIdent1->Move(60, 0, 7755, 315);
  LabelIdent1->SetFont(kBold);
  LabelIdent1->SetBackColor(0x004A4742);
  LabelIdent1->SetForeColor(0x00D8FBFC);

  CommandClear1 = std::make_unique<platform::CommandButton>(*Frame0, "Clear Form");
  CommandClear1->Move(7800, 0, 1155, 315);
  CommandClear1->OnClick = [this] { CommandClear1Click(); };

  // Each row holds a reference to the member pointer itself, so the assignment in the loop fills
  // the window's own members and not copies of them.
  struct F {
    std::unique_ptr<Frame> &f;
    const char *caption;
    int l, t, w, h;
  } frames[] = {
      {FrameAirportInfo, "Airport Information:", 60, 400, 4215, 1515},
      {Frame0WX, "Weather Info.", 4320, 400, 4395, 1515},
      {FrameACconfig, "Aircraft Configuration", 60, 1920, 4215, 3915},
      {FrameSID, "Obstacle/SID", 4320, 1980, 4695, 1700},
      {FrameRWYcondition, "Runway Condition", 4320, 4200, 4155, 795},
  };
  for (auto &f : frames) {
    f.f = std::make_unique<Frame>(*Frame0, f.caption);
    f.f->Move(f.l, f.t, f.w, f.h);
    f.f->SetFont(kBold);
  }
  // Above the borderless frame that covers the window.
  CommandCopyL = std::make_unique<platform::CommandButton>(*this, "Copy Data From Landing");
  CommandCopyL->Move(8820, 540, 915, 975);
  CommandCopyL->SetDisplayText("Copy\nData From\nLanding");
  CommandCopyL->OnClick = [this] { CommandCopyLClick(); };
}

void Form1T::BuildInputs() {
  // Row 0 is left empty so that a row number equals its box number, 1 to 13, the numbering that
  // Go, the airport file and the key handling also use. The frame pointers are read while the
  // table is built, so the frames must already exist.
  struct B {
    Frame *frame;
    const char *label;
    int label_left, left, top, width;
  } boxes[14] = {
      {},
      {FrameAirportInfo.get(), "Airport Elevation", 180, 2460, 240, 1000},
      {FrameAirportInfo.get(), "Runway Heading", 180, 2460, 540, 1000},
      {FrameAirportInfo.get(), "Runway Length", 180, 2460, 840, 1000},
      {FrameAirportInfo.get(), "Runway Slope", 180, 2460, 1140, 1000},
      {Frame0WX.get(), "Altimeter Setting", 120, 2700, 240, 1000},
      {Frame0WX.get(), "Temperature", 120, 2700, 540, 1000},
      {Frame0WX.get(), "Wind Direction", 120, 2700, 840, 1000},
      {Frame0WX.get(), "Wind Speed", 120, 2700, 1140, 1000},
      {FrameSID.get(), "Label9", 105, 3720, 840, 900},
      {FrameSID.get(), "Label10", 105, 3720, 1140, 900},
      {FrameSID.get(), "Label11", 105, 3720, 1500, 900},
      {FrameSID.get(), "Label12", 105, 3720, 1800, 900},
      {Frame0.get(), "Proposed Weight", 4440, 6600, 3840, 1000},
  };
  for (int i = 1; i <= 13; ++i) {
    const B &b = boxes[i];
    Label &l = Label1.Make(i, *b.frame, b.label);
    l.SetFont(kBold);
    // Boxes 9 to 12 have long captions: a label from 105 with width 3600 ends at 3705, just short
    // of the box at 3720. The ordinary case leaves a gap of 60: for box 1 the width is 2460 - 180
    // - 60 = 2220, so the label ends at 2400. Box 13 has its own place beside the weight field.
    if (i >= 9 && i <= 12)
      l.Move(b.label_left, b.top + 60, 3600, 270);
    else if (i == 13)
      l.Move(4440, 3850, 2025, 300);
    else
      l.Move(b.label_left, b.top + 30, b.left - b.label_left - 60, 270);
    TextBox &t = Text1.Make(i, *b.frame, "Text" + std::to_string(i));
    t.Move(b.left, b.top, b.width, 300);
    t.SetFont(kBold);
  }
  // Boxes 11 and 12 are hidden but still exist, so loops over 1 to 13 in Go, Clear Form and the
  // file commands can use them without a test. BoxKeyDown() passes on their visibility so that the
  // focus rule can take it into account.
  for (int i : {11, 12}) {
    Label1(i).SetVisible(false);
    Text1(i).SetVisible(false);
  }
  CheckWeight.Make(1, *Frame0, "Use Proposed Weight");
  // The caption needs the narrow face, and a little more than 1935, to fit.
  CheckWeight(1).Move(7680, 3860, 2100, 255);
  CheckWeight(1).SetFont({"MS Sans Serif", 9.75, true, true});
  CheckWeight(1).SetBackColor(kFrame0Back);
  CheckWeight(1).SetValue(true);
  // The tick is set before this handler is attached, so the initial value does not reach State()
  // from here. Go reads the check box directly and does not depend on this handler having run.
  CheckWeight(1).OnClick = [] {
    State().UseProposedWeight = TakeoffWindow().CheckWeight(1).Value() ? 1 : 0;
  };

  const char *buttons[3] = {"Obstacle", "SID Gradient", "Neither"};
  std::unique_ptr<platform::CommandButton> *slots[3] = {&CommandObs, &CommandSid, &CommandNone};
  // With a step equal to the button width, the left edges are 480, 1680 and 2880 and the three
  // buttons touch.
  for (int i = 0; i < 3; ++i) {
    *slots[i] = std::make_unique<platform::CommandButton>(*FrameSID, buttons[i]);
    (*slots[i])->Move(480 + 1200 * i, 300, 1200, 375);
  }
  // The buttons run opposite to the mode numbers they set: Obstacle is 2, SID Gradient 1 and
  // Neither 0.
  CommandObs->OnClick = [this] { CommandObsClick(); };
  CommandSid->OnClick = [this] { CommandSidClick(); };
  CommandNone->OnClick = [this] { CommandNoneClick(); };
}

// Creates a button in the caller's slot, which owns it; the returned reference is valid as long as
// the slot keeps that button. The index is the column within the frame, counted from 0.
Form1T::OptionButton &Form1T::Option(Frame &frame, std::unique_ptr<OptionButton> &slot,
                                     const std::string &caption, int index) {
  slot = std::make_unique<OptionButton>(frame, caption);
  // The limit of 8 lies between "12 Deg." with 7 characters and "Operative" with 9. Both layouts
  // fit the frame width of 3975: the third narrow button ends at 120 + 2 * 1300 + 1200 = 3920, the
  // second wide one at 120 + 1800 + 1700 = 3620.
  const bool wide = caption.size() > 8; // "Inoperative", "Operative"
  slot->Move(120 + index * (wide ? 1800 : 1300), 240, wide ? 1700 : 1200, 300);
  slot->SetFont(kBold);
  return *slot;
}

void Form1T::BuildConfiguration() {
  struct F {
    std::unique_ptr<Frame> &f;
    const char *caption;
    int top;
  } frames[] = {{Frame1Flaps, "Flaps", 245},        {Frame1EAI, "Anti-Ice", 840},
                {FrameSDI, "Surface De-Ice", 1440}, {FrameTR, "Thrust Reversers", 2040},
                {FrameASK, "Anti-Skid", 2640},      {Frame1, "A/B", 3240}};
  // The lowest group starts at 3240 and is 600 high, so it ends at 3840, inside the parent's
  // height of 3915. A further group would need a taller parent.
  for (auto &f : frames) {
    f.f = std::make_unique<Frame>(*FrameACconfig, f.caption);
    f.f->Move(120, f.top, 3975, 600);
    f.f->SetFont(kBold);
    f.f->SetCaptionColor(kConfigCaption);
  }
  Option(*Frame1Flaps, OptionFlaps1, "0 Deg.", 0);
  Option(*Frame1Flaps, OptionFlaps2, "12 Deg.", 1);
  Option(*Frame1Flaps, OptionFlaps3, "20 Deg.", 2);
  Option(*Frame1EAI, OptionEAI1, "OFF", 0);
  Option(*Frame1EAI, OptionEAI2, "ON", 1);
  Option(*FrameSDI, OptionSDI1, "OFF", 0);
  Option(*FrameSDI, OptionSDI2, "ON", 1);
  Option(*FrameTR, OptionTR1, "Inoperative", 0);
  Option(*FrameTR, OptionTR2, "Operative", 1);
  Option(*FrameASK, OptionASK1, "Inoperative", 0);
  Option(*FrameASK, OptionASK2, "Operative", 1);
  Option(*Frame1, OptionAB1, "Inoperative", 0);
  Option(*Frame1, OptionAB2, "Operative", 1);
  // The first button of each group is the default: flaps 0, both ice systems off, and reversers,
  // anti-skid and A/B inoperative. Go derives the two-way settings from these first buttons, so a
  // group's first button must keep its meaning.
  for (OptionButton *o : {OptionFlaps1.get(), OptionEAI1.get(), OptionSDI1.get(), OptionTR1.get(),
                          OptionASK1.get(), OptionAB1.get()})
    o->SetValue(true);
}

// The list is still empty here; UpdateCombo1() fills it when Load() runs.
void Form1T::BuildRunwayCondition() {
  Combo1 = std::make_unique<platform::ComboBox>(*FrameRWYcondition);
  Combo1->Move(120, 300, 3945, 360);
  Combo1->SetFont(kBold);
  Combo1->OnSelect = [this] {
    const int i = Combo1->ListIndex();
    // The list index is itself the stored condition code, so the range must match the five entries
    // of the list. An index outside it, such as a negative one for no selection, leaves both
    // stored values as they were.
    if (i >= 0 && i <= 4) {
      State().RunwayCondition = i;
      State().TakeoffRunwayCondition = i;
    }
  };
  // Below the frame's visible height: the user never sees these.
  TextDepth1 = std::make_unique<TextBox>(*FrameRWYcondition, "Depth");
  TextDepth1->Move(1560, 1980, 1000, 300);
  TextDepth1->SetFont({"MS Sans Serif", 8.25, true});
  TextSpGrav1 = std::make_unique<TextBox>(*FrameRWYcondition, "0.4");
  TextSpGrav1->Move(1560, 2220, 1000, 300);
  LabelSpGrav1 = std::make_unique<Label>(*FrameRWYcondition, "Specific Gravity");
  LabelSpGrav1->Move(120, 2220, 1400, 300);
  LabelInches1 = std::make_unique<Label>(*FrameRWYcondition, "In.");
  LabelInches1->Move(2640, 1980, 400, 300);
  for (int i = 1; i <= 2; ++i) {
    OptionCntam1.Make(i, *FrameRWYcondition, "");
    OptionCntam1(i).Move(120 + 600 * i, 2600, 500, 300);
    OptionCntam1(i).SetVisible(false);
  }
  OptionCntam1(1).SetValue(true);
}

void Form1T::BuildOutputs() {
  CommandGo1 = std::make_unique<platform::CommandButton>(*Frame0, "Go");
  CommandGo1->Move(8820, 4440, 675, 375);
  CommandGo1->SetFont({"Courier New", 12, true});
  CommandGo1->OnClick = [this] { CommandGo1Click(); };

  TextInfo.Make(1, *Frame0, "Airport Name, Location");
  TextInfo(1).Move(4440, 5100, 5175, 345);
  TextInfo(1).SetFont(kBold);
  TextInfo(1).SetAlignmentCenter();

  LabelWarning = std::make_unique<Label>(*Frame0, "");
  LabelWarning->Move(4440, 5460, 5175, 435);
  LabelWarning->SetBackColor(0x00EDEFED);
  LabelWarning->SetForeColor(0x000F5B16);
  LabelWarning->SetBorder(true);
  LabelWarning->SetAlignmentCenter();
  LabelWarning->SetWordWrap(true);
  LabelWarning->SetFont({"MS Sans Serif", 12, true});

  // The two result boxes stand side by side: the left one ends at 40 + 5595 = 5635 and the right
  // one starts at 5640.
  TextOutputA = std::make_unique<platform::MultiLineBox>(*Frame0, "TextOutputA\r\n");
  TextOutputA->Move(40, 5940, 5595, 3615);
  TextOutputA->SetFont({"Courier New", 11.25, true});
  TextOutputA->OnClick = [] {}; // a click on the result box does nothing
  TextOutputB = std::make_unique<platform::MultiLineBox>(*Frame0, "TextOutputB\r\n");
  TextOutputB->Move(5640, 5940, 4215, 3615);
  TextOutputB->SetFont({"Courier New", 9.75, true});
}

// The menu members are plain pointers that this window does not delete. The items have to be made
// before their pointers are used in the two loops and the hand-over at the end.
void Form1T::BuildMenus() {
  platform::Menu &file = AddMenu("&File");
  MnuFileOpen = &file.AddItem("&Open");
  MnuFileOpen->OnClick = [this] { MnuFileOpenClick(); };
  MnuFileSave = &file.AddItem("&Save Airport Data");
  MnuFileSave->OnClick = [this] { MnuFileSaveClick(); };
  MnuFileSaveOutput = &file.AddItem("Print/Save Output");
  file.AddSeparator();
  mnuFileDatabase = &file.AddItem("Database");
  mnuFileUpdate = &file.AddItem("Update");
  file.AddSeparator();
  MnuFilePrint = &file.AddItem("&Print");
  MnuFileExit = &file.AddItem("E&xit");
  MnuFileExit->OnClick = [this] { MnuFileExitClick(); };

  mnuTakeoff = &AddMenuBarItem("&Takeoff"); // this window: nothing
  mnuLanding = &AddMenuBarItem("&Landing");
  mnuLanding->OnClick = [this] { MnuLandingClick(); };
  mnuWB = &AddMenuBarItem("&Weight && Bal.");
  mnuWB->OnClick = [this] { MnuWBClick(); };

  platform::Menu &airports = AddMenu("Airports");
  mnuAirportsData = &airports.AddItem("Database");
  mnuAirportsUpdate = &airports.AddItem("Update");

  mnuOptions = &AddMenu("&Options");
  MnuUseStdFpath = &mnuOptions->AddItem("Use Standard Flight Path");
  // A click sets the check mark and does not toggle it, so choosing the item twice leaves it
  // checked.
  MnuUseStdFpath->OnClick = [this] { MnuUseStdFpath->SetChecked(true); };
  mnuOptions->SetVisible(false);

  platform::Menu &help = AddMenu("&Help");
  mnuHelpMainHelp = &help.AddItem("&Main Help");
  mnuHelpLicense = &help.AddItem("View License");
  mnuHelpAbout = &help.AddItem("&About This Software");

  // These five items get no handler of their own above; their pointers are handed over here, which
  // is why the call stands after the last AddItem().
  ConnectOutputMenus(*this, "Takeoff",
                     {MnuFileSaveOutput, MnuFilePrint, mnuHelpMainHelp, mnuHelpLicense, mnuHelpAbout});
  // The File and Airports menus offer the same two commands, and each pair shares one action so
  // that the entries can't drift apart.
  for (platform::MenuItem *m : {mnuFileDatabase, mnuAirportsData})
    m->OnClick = [this] { OpenAirportData(*this); };
  for (platform::MenuItem *m : {mnuFileUpdate, mnuAirportsUpdate})
    m->OnClick = [this] { DbUpdateWindow().ShowOver(*this); };
}

void Form1T::WireKeys() {
  for (int i = 1; i <= 13; ++i) {
    TextBox &t = Text1(i);
    // Capturing t by reference binds to the text box, not to the loop's local name, so the handler
    // stays valid as long as the box lives. Selecting the whole text lets typing replace the old
    // value.
    t.OnGotFocus = [&t] { t.SelectAll(); };
    // Returning false leaves other keys to normal handling, so Left, Right and Delete still edit
    // the text. The box number is captured by value because the loop variable is gone when a key
    // arrives.
    t.OnKeyDown = [this, i](int key) {
      if (key != kKeyUp && key != kKeyDown && key != kKeyEnter)
        return false;
      BoxKeyDown(i, key);
      return true; // Enter is swallowed: no character, no beep
    };
    t.OnKeyPress = [i](int code) { return TakeoffBoxKeyFilter(i, code); };
  }
  for (TextBox *t : {TextDepth1.get(), TextSpGrav1.get()}) {
    // Here t is a pointer, so it is captured by value; a reference would refer to a loop variable
    // that no longer exists.
    t->OnGotFocus = [t] { t->SelectAll(); };
    t->OnKeyPress = [](int code) { return RunwayExtraBoxKeyFilter(code); };
  }
  TextDepth1->OnKeyDown = [this](int key) {
    if (key != kKeyEnter)
      return false;
    TextSpGrav1->SetFocus();
    return true;
  };
  // Enter is consumed here without moving the focus, as this box ends the short chain that starts
  // at TextDepth1.
  TextSpGrav1->OnKeyDown = [](int key) { return key == kKeyEnter; };
}

// TakeoffBoxAfterKey() decides where the focus goes and this method just carries it out. The Go
// button is tested first because its code must not be used as an index into Text1. A target equal
// to the current box means stay, so focus is not set again and the text is not reselected.
void Form1T::BoxKeyDown(int box, int key) {
  const int target = TakeoffBoxAfterKey(box, key, !Text1(11).Visible(), !Text1(12).Visible());
  if (target == kGoButton)
    CommandGo1->SetFocus();
  else if (target != box)
    Text1(target).SetFocus();
}

std::string Form1T::RunwayInput(int box) const { return RunwayBoxText(*this, box); }

// Reading and writing both go through shared helpers that take this window, so the box numbers of
// the hand-over are interpreted there and not here.
void Form1T::SetRunwayInput(int box, const std::string &text) {
  SetRunwayBoxText(*this, box, text);
}

} // namespace zarn
