// The landing window: controls, options, list, keyboard and menus.
#include "landing/form1l.h"

#include <string>

#include "airport_db/frm_arpt_db.h"
#include "airport_db/frm_db_update.h"
#include "core/performance_state.h"
#include "output/output_menus.h"
#include "landing/landing_keys.h"

namespace zarn {

using platform::Font;

namespace {
const Font kBold{"MS Sans Serif", 9.75, true};
// Colours are 0x00BBGGRR with red in the low byte: here D0 = 208 is red and CC = 204 is blue.
constexpr unsigned long kFrame0Back = 0x00CCCFD0; // RGB(208, 207, 204)

// The slot is a function-local static, so it is made on the first call and not during start-up.
// The visible and exists queries ask the slot itself and do not go through LandingWindow(), which
// creates the form on first use.
platform::FormSlot<Form1L> &Slot() {
  static platform::FormSlot<Form1L> slot;
  return slot;
}
} // namespace

Form1L &LandingWindow() { return Slot()(); }
CalcWindowInputs &LandingInputs() { return LandingWindow(); }
bool LandingWindowVisible() { return Slot().Visible(); }
bool LandingWindowExists() { return Slot().Exists(); }

// Frame0 must come first, since the builders hang their frames and controls on it. Handlers
// capture this and look controls up when they run, so a box built early may refer to CommandGo1,
// which BuildOutputs makes later. Exit gets its action in Load, not here.
Form1L::Form1L() {
  SetCaption("Landing");
  Frame0 = std::make_unique<Frame>(*this, "", false);
  Frame0->Move(0, 0, 10000, 8235);
  Frame0->SetBackColor(kFrame0Back);
  BuildInputs();
  BuildConfiguration();
  BuildOutputs();
  BuildMenus();
  SetSize(10185, 9000);
}

// Entry 0 of the table is left empty so that the index is the box number. The numbers 1 to 9 are a
// contract: Go reads and rewrites the boxes by them, and the airport file and the copy from
// takeoff fill 1 to 8 in this order.
void Form1L::BuildInputs() {
  FrameAirportInfo = std::make_unique<Frame>(*Frame0, "Airport Information:");
  FrameAirportInfo->Move(60, 360, 4215, 1600);
  Frame0WX = std::make_unique<Frame>(*Frame0, "Weather Info.");
  Frame0WX->Move(4320, 360, 4395, 1600);
  FrameAirportInfo->SetFont(kBold);
  Frame0WX->SetFont(kBold);
  struct B {
    Frame *frame;
    const char *label;
    int left, top;
  } boxes[10] = {
      {},
      {FrameAirportInfo.get(), "Field Elevation", 2100, 300},
      {FrameAirportInfo.get(), "Runway Heading", 2100, 585},
      {FrameAirportInfo.get(), "Runway Length", 2100, 900},
      {FrameAirportInfo.get(), "Runway Slope", 2100, 1200},
      {Frame0WX.get(), "Altimeter Setting", 2205, 300},
      {Frame0WX.get(), "Temperature", 2205, 600},
      {Frame0WX.get(), "Wind Direction", 2220, 900},
      {Frame0WX.get(), "Wind Speed", 2220, 1200},
      {Frame0.get(), "Landing Weight", 6540, 2040},
  };
  for (int i = 1; i <= 9; ++i) {
    const B &b = boxes[i];
    Label &l = Label1.Make(i, *b.frame, b.label);
    l.SetFont(kBold);
    // Box 9 sits directly on Frame0, so its label is placed by hand. For the others the label runs
    // from 120 to 60 short of the box: Field Elevation has its box at 2100, so the label is 1920
    // wide and ends at 2040.
    if (i == 9)
      l.Move(4740, 2070, 1700, 270);
    else
      l.Move(120, b.top + 30, b.left - 180, 270);
    TextBox &t = Text1.Make(i, *b.frame, "Text" + std::to_string(i));
    t.Move(b.left, b.top, 1000, 300);
    t.SetFont(kBold);
    // Selecting the whole text lets typing replace the old value. The handler holds a reference to
    // the box, so Text1 must keep the box in place while the handler can run.
    t.OnGotFocus = [&t] { t.SelectAll(); };
    // Up (38), Down (40) and Enter (13) move the focus; other keys return false and stay with the
    // box. LandingBoxAfterKey answers with a box number or kLandingGoButton, which must be tested
    // first because it is no index into Text1.
    t.OnKeyDown = [this, i](int key) {
      if (key != 38 && key != 40 && key != 13)
        return false;
      const int target = LandingBoxAfterKey(i, key);
      if (target == kLandingGoButton)
        CommandGo1->SetFocus();
      else
        Text1(target).SetFocus();
      return key == 13; // Enter is discarded; Up and Down are passed on
    };
    t.OnKeyPress = [i](int code) { return LandingBoxKeyFilter(i, code); };
  }
}

// Makes one button of a pair, stores it in slot and returns it so the caller can preset it. The
// index gives the column: 0 starts at 120, 1 at 1920, leaving 100 between buttons 1700 wide.
Form1L::OptionButton &Form1L::Option(Frame &frame, std::unique_ptr<OptionButton> &slot,
                                     const char *caption, int index, int &flag, int &copy,
                                     int value) {
  slot = std::make_unique<OptionButton>(frame, caption);
  slot->Move(120 + index * 1800, 240, 1700, 300);
  slot->SetFont(kBold);
  // Capturing a reference parameter binds to the int it refers to, here in the shared state, so
  // the handler stays valid after this call returns. A click sets the working flag and the landing
  // window's own copy together.
  slot->OnClick = [&flag, &copy, value] {
    flag = value;
    copy = value;
  };
  return *slot;
}

void Form1L::BuildConfiguration() {
  PerformanceState &s = State();
  FrameRWYcondition = std::make_unique<Frame>(*Frame0, "Runway Condition");
  FrameRWYcondition->Move(4320, 2460, 4335, 735);
  FrameRWYcondition->SetFont(kBold);
  Combo1 = std::make_unique<platform::ComboBox>(*FrameRWYcondition);
  Combo1->Move(60, 240, 4185, 315);
  Combo1->SetFont({"MS Sans Serif", 8.25, true});
  // The list position is stored directly as the runway condition, so the order of the texts in
  // UpdateCombo1 must match the codes: 0 dry, 1 wet, 2 to 4 contaminated. An index outside 0 to 4,
  // such as no selection, changes nothing. The landing copy is the one that counts at Go, which
  // reloads RunwayCondition from it.
  Combo1->OnSelect = [this] {
    const int i = Combo1->ListIndex();
    if (i >= 0 && i <= 4) {
      State().RunwayCondition = i;
      State().LandingRunwayCondition = i;
    }
  };
  // Below the frame's visible height: nothing reads them.
  TextDepth1 = std::make_unique<TextBox>(*FrameRWYcondition, "Depth");
  TextDepth1->Move(1560, 1980, 1000, 300);
  LabelInches1 = std::make_unique<Label>(*FrameRWYcondition, "In.");
  LabelInches1->Move(2640, 1980, 400, 300);

  FrameACconfig = std::make_unique<Frame>(*Frame0, "Aircraft Configuration");
  FrameACconfig->Move(60, 2040, 4215, 2295);
  FrameACconfig->SetFont(kBold);
  // Each entry refers to the member pointer itself, so the loop fills the members. The frames must
  // exist before the Option calls below dereference them.
  struct F {
    std::unique_ptr<Frame> &f;
    const char *caption;
    int top;
  } frames[] = {{Frame1EAI, "Anti-Ice", 240},
                {FrameSDI, "Surface De-Ice", 900},
                {FrameASK, "Anti-Skid", 1560}};
  for (auto &f : frames) {
    f.f = std::make_unique<Frame>(*FrameACconfig, f.caption);
    f.f->Move(120, f.top, 3975, 600);
    f.f->SetFont(kBold);
    f.f->SetCaptionColor(0x00C00000); // RGB(0, 0, 192)
  }
  // The preset is no anti-ice, no surface de-ice and anti-skid inoperative. Go reads just the
  // second button of each pair and sets the flags again from it.
  Option(*Frame1EAI, OptionEAI1, "OFF", 0, s.EAIOn, s.LandingEAIOn, 0).SetValue(true);
  Option(*Frame1EAI, OptionEAI2, "ON", 1, s.EAIOn, s.LandingEAIOn, 1);
  Option(*FrameSDI, OptionSDI1, "OFF", 0, s.SDIOn, s.LandingSDIOn, 0).SetValue(true);
  Option(*FrameSDI, OptionSDI2, "ON", 1, s.SDIOn, s.LandingSDIOn, 1);
  Option(*FrameASK, OptionASK1, "Inoperative", 0, s.ASKOperative, s.LandingASKOperative, 0)
      .SetValue(true);
  Option(*FrameASK, OptionASK2, "Operative", 1, s.ASKOperative, s.LandingASKOperative, 1);
}

void Form1L::BuildOutputs() {
  TextInfo.Make(1, *Frame0, "Airport Name, Location");
  TextInfo(1).Move(4320, 3300, 5355, 405);
  TextInfo(1).SetAlignmentCenter();
  // Colour and size here last until the first Go, which sets red or green for the text and, unless
  // the request faulted, 12, 14 or 18 pt by size mode.
  LabelWarning = std::make_unique<Label>(*Frame0, "");
  LabelWarning->Move(4320, 3780, 5355, 555);
  LabelWarning->SetBackColor(0x00EDEFED);
  LabelWarning->SetForeColor(0x000F5B16);
  LabelWarning->SetBorder(true);
  LabelWarning->SetAlignmentCenter();
  LabelWarning->SetWordWrap(true);
  LabelWarning->SetFont({"MS Sans Serif", 12, true});
  LabelIdent1 = std::make_unique<Label>(*Frame0, "LabelIdent1");
  LabelIdent1->Move(60, 0, 7755, 315);
  LabelIdent1->SetFont(kBold);
  LabelIdent1->SetBackColor(0x004A4742);
  LabelIdent1->SetForeColor(0x00D8FBFC);
  TextOutputA = std::make_unique<platform::MultiLineBox>(*Frame0, "TextOutputA\r\n");
  TextOutputA->Move(0, 4440, 5355, 4035); // room for every result line in the substitute font
  TextOutputA->SetFont({"Courier New", 11.25, true});
  TextOutputB = std::make_unique<platform::MultiLineBox>(*Frame0, "TextOutputB\r\n");
  TextOutputB->Move(5400, 4440, 4575, 4035);
  TextOutputB->SetFont({"Courier New", 11.25, true});
  CommandGo1 = std::make_unique<platform::CommandButton>(*Frame0, "Go");
  CommandGo1->Move(8940, 2700, 675, 375);
  CommandGo1->SetFont({"Courier New", 12, true});
  CommandGo1->OnClick = [this] { CommandGo1Click(); };
  CommandClear1 = std::make_unique<platform::CommandButton>(*Frame0, "Clear Form");
  CommandClear1->Move(7800, 0, 1155, 315);
  CommandClear1->OnClick = [this] { CommandClear1Click(); };
  CommandCopyT = std::make_unique<platform::CommandButton>(*Frame0, "Copy Data From Takeoff");
  CommandCopyT->Move(8820, 660, 915, 975);
  CommandCopyT->SetDisplayText("Copy\nData From\nTakeoff");
  CommandCopyT->OnClick = [this] { CommandCopyTClick(); };
}

// The item members are plain pointers that own nothing; they let later steps reach an item, as
// Load does to give Exit its action.
void Form1L::BuildMenus() {
  platform::Menu &file = AddMenu("&File");
  MnuFileOpen = &file.AddItem("&Open");
  MnuFileOpen->OnClick = [this] { MnuFileOpenClick(); };
  MnuFileSaveOutput = &file.AddItem("Print/Save Output");
  file.AddSeparator();
  mnuFileDatabase = &file.AddItem("Database");
  mnuFileUpdate = &file.AddItem("Updates");
  file.AddSeparator();
  MnuFilePrint = &file.AddItem("&Print");
  MnuFileExit = &file.AddItem("E&xit");
  mnuTakeoff = &AddMenuBarItem("&Takeoff");
  mnuTakeoff->OnClick = [this] { MnuTakeoffClick(); };
  mnuLanding = &AddMenuBarItem("&Landing"); // this window: nothing
  // A single & marks the access key and a doubled one shows as a character, so this reads "Weight
  // & Bal."
  mnuWB = &AddMenuBarItem("&Weight && Bal.");
  mnuWB->OnClick = [this] { MnuWBClick(); };
  platform::Menu &airports = AddMenu("Airports");
  mnuAirportsData = &airports.AddItem("Database");
  mnuAirportsUpdate = &airports.AddItem("Updates");
  platform::Menu &help = AddMenu("&Help");
  mnuHelpMainHelp = &help.AddItem("&Main Help");
  mnuHelpLicense = &help.AddItem("View License");
  mnuHelpAbout = &help.AddItem("&About This Software");
  // The items are passed by position, and all five must have been added by now, since their
  // pointers start as null.
  ConnectOutputMenus(*this, "Landing",
                     {MnuFileSaveOutput, MnuFilePrint, mnuHelpMainHelp, mnuHelpLicense, mnuHelpAbout});
  // Database and Updates each appear under both File and Airports, so each pair gets the same
  // action.
  for (platform::MenuItem *m : {mnuFileDatabase, mnuAirportsData})
    m->OnClick = [this] { OpenAirportData(*this); };
  for (platform::MenuItem *m : {mnuFileUpdate, mnuAirportsUpdate})
    m->OnClick = [this] { DbUpdateWindow().ShowOver(*this); };
}

std::string Form1L::RunwayInput(int box) const { return RunwayBoxText(*this, box); }

void Form1L::SetRunwayInput(int box, const std::string &text) {
  SetRunwayBoxText(*this, box, text);
}

} // namespace zarn
