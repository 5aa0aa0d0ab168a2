// The takeoff window's steps: load, resize, closing, buttons and files.
#include <algorithm>

#include "app/program.h"
#include "core/airport_file.h"
#include "core/performance_state.h"
#include "core/run_codes.h"
#include "core/seqfile.h"
#include "output/form_about.h"
#include "platform/dialogs.h"
#include "takeoff/form1t.h"

namespace zarn {

namespace {
// The order is fixed: the position in this list becomes the stored runway condition, so "Compacted
// Snow" is 3.
const char *const kRunwayConditions[5] = {
    "Dry Runway", "Wet Runway", "Slush,Standing Water,Loose Snow", "Compacted Snow", "Wet Ice"};
constexpr unsigned long kRed = 0x000000FF;
} // namespace

void Form1T::Load() {
  PerformanceState &s = State();
  Move(s.FormLeft, s.FormTop);
  UpdateCombo1();
  TextDepth1->SetText("");
  TextOutputA->SetText("TAKEOFF, For  " + s.TailNumber + "\r\n\r\n");
  TextOutputB->SetText("\r\n");
  s.SchemeBackColor[1] = 11782341; // &HB3C8C5
  s.SchemeForeColor[1] = 0;
  LabelWarning->SetCaption("");
  LabelWarning->SetForeColor(kRed);
  TextInfo(1).SetText("Airport Name, Location");
  // A window created again after a visit to the weight-and-balance window
  // names the aircraft as the one made at start-up does.
  LabelIdent1->SetCaption(s.TailNumber + ", " + s.AircraftModel);
  SetFirstInTabOrder(Text1(1));
  for (int i = 1; i <= 13; ++i)
    Text1(i).SetText("0");
  SetWindowStateNormal();
  // The mode comes from State(), so a window created again shows the climb requirement chosen
  // earlier.
  ShowClimbRequirement(s.ObsSIDMode);
  UpdateComboASK1();
  UpdateComboAttn1();
}

void Form1T::UpdateCombo1() {
  // Clearing first keeps a repeated call from listing the conditions twice.
  Combo1->Clear();
  Combo1->SetEditText("Dry Runway");
  for (const char *t : kRunwayConditions)
    Combo1->AddItem(t);
}

void Form1T::SetLabelIdent() {
  LabelIdent1->SetFont({"MS Sans Serif", 12, true});
  // This is the same colour as the 0x00D8FBFC given when the label was built.
  LabelIdent1->SetForeColor(14220284);
  LabelIdent1->Move(LabelIdent1->Left(), 0, 6100, 300);
  LabelIdent1->SetCaption(State().TailNumber + ", " + State().AircraftModel);
}

void Form1T::ToggleCheckedT() {
  State().ExcessRunwayCredit = State().ExcessRunwayCredit == 0 ? 1 : 0;
}

void Form1T::Resize() {
  if (Minimized())
    return;
  // The frame never gets smaller than the layout: a window 9885 wide still has a frame of 10000,
  // so a small window cuts off the edge and moves no control.
  Frame0->Move(0, 0, std::max(Width(), 10000), std::max(Height(), 9615));
  const PerformanceState &s = State();
  SetMinimumSize(s.FormMinWidth, s.FormMinHeight);
}

// Closing the last visible window ends the program. A switch to another window must therefore show
// that window before this one closes.
void Form1T::Closing() {
  if (!LandingWindowVisible() && !WBWindowVisible() && !AboutWindowVisible())
    EndProgram();
}

// Of the configuration groups, flaps and anti-ice go back to their defaults; the other four, the
// proposed-weight tick and the climb requirement keep their settings.
void Form1T::CommandClear1Click() {
  for (int i = 1; i <= 13; ++i)
    Text1(i).SetText("0");
  TextInfo(1).SetText("");
  OptionFlaps1->SetValue(true);
  OptionEAI1->SetValue(true);
  TextOutputA->SetText("TAKEOFF - 1, For  " + State().TailNumber + "\r\n\r\n");
  TextOutputB->SetText("");
  OptionCntam1(1).SetValue(true);
  LabelWarning->SetCaption("");
  Combo1->SetListIndex(0);
  // Stored directly, so the dry code does not depend on the list raising its selection event.
  State().TakeoffRunwayCondition = kRunwayDry;
  Text1(1).SetFocus();
}

// Boxes 1 to 8 hold the airport and weather values that both windows share; the obstacle boxes and
// the weight keep their text.
void Form1T::CommandCopyLClick() {
  const CalcWindowInputs &l = LandingInputs();
  for (int i = 1; i <= 8; ++i)
    Text1(i).SetText(l.SharedInput(i));
}

// The height does the hiding: boxes 9 and 10 start at 840 and 1140, below a frame 800 high, while
// 1700 shows both. They keep their text when cut off.
void Form1T::ShowClimbRequirement(int mode) {
  if (mode == 0) {
    Label1(9).SetCaption("");
    Label1(10).SetCaption("");
    FrameSID->SetHeight(800);
  } else if (mode == 1) {
    Label1(9).SetCaption("Required SID Gradient (ft/nm)");
    Label1(10).SetCaption("To Altitude (ft-msl)");
    FrameSID->SetHeight(1700);
  } else if (mode == 2) {
    Label1(9).SetCaption("Obstacle True Height (ft)");
    Label1(10).SetCaption("Obstacle Distance from DER (ft)");
    FrameSID->SetHeight(1700);
  }
}

// Storing the mode is separate from showing it because Load() needs only the display part.
void Form1T::SetClimbRequirement(int mode) {
  ShowClimbRequirement(mode);
  State().ObsSIDMode = mode;
}

void Form1T::MnuFileSaveClick() {
  platform::Dialogs &d = platform::CurrentDialogs();
  std::string name = d.files->Ask({"Save As", "Airport (*.a3c)|*.a3c", "", true});
  // An empty name means that no file was chosen.
  if (name.empty())
    return;
  name = WithDefaultExtension(name);
  std::array<std::string, 14> lines;
  lines[0] = TextInfo(1).Text();
  for (int i = 1; i <= 13; ++i)
    lines[static_cast<size_t>(i)] = Text1(i).Text();
  if (!WriteFileAtomic(name, SerializeAirportFile(lines)))
    d.messages->Show("Could not save\r\n" + name, "Zarn", platform::Buttons::Ok);
}

void Form1T::MnuFileOpenClick() {
  const std::string name =
      platform::CurrentDialogs().files->Ask({"Open", "Airport (*.a3c)|*.a3c", "", false});
  if (name.empty())
    return;
  const auto content = ReadWholeFile(name);
  if (!content)
    return;
  // Reading and parsing finish before the first control is changed, so a failure can't leave a mix
  // of old and new values.
  const auto lines = ParseAirportFile(*content);
  if (!lines)
    return; // a short file changes nothing
  TextInfo(1).SetText((*lines)[0]);
  for (int i = 1; i <= 13; ++i)
    Text1(i).SetText((*lines)[static_cast<size_t>(i)]);
}

void Form1T::MnuFileExitClick() { EndProgram(); }

void Form1T::MnuLandingClick() { SwitchCalcWindow(*this, LandingInputs().InputForm(), "Landing"); }

void Form1T::MnuWBClick() { SwitchToWBWindow(*this); }

} // namespace zarn
