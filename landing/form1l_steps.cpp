// The landing window's steps: load, resize, closing, buttons, files, menus.
#include <algorithm>

#include "app/program.h"
#include "core/airport_file.h"
#include "core/performance_state.h"
#include "core/seqfile.h"
#include "landing/form1l.h"
#include "platform/dialogs.h"

namespace zarn {

void Form1L::Load() {
  const PerformanceState &s = State();
  Move(s.FormLeft, s.FormTop);
  UpdateCombo1();
  TextOutputA->SetText("LANDING, For  " + s.TailNumber + "\r\n\r\n");
  TextOutputB->SetText("\r\n");
  SetCaption("LANDING" + s.TitleText[1]);
  SetFirstInTabOrder(Text1(1));
  // A window created again after a visit to the weight-and-balance window
  // names the aircraft as the one made at start-up does.
  LabelIdent1->SetCaption(s.TailNumber + ", " + s.AircraftModel);
  SetWindowStateNormal();
  for (int i = 1; i <= s.LandingInputCount; ++i)
    Text1(i).SetAlignmentRight();
  MnuFileExit->OnClick = [] { EndProgram(); };
}

void Form1L::UpdateCombo1() {
  Combo1->Clear();
  Combo1->SetEditText("Dry Runway");
  for (const char *t :
       {"Dry Runway", "Wet Runway", "Sluch,Standing Water,Loose Snow", "Compacted Snow", "Wet Ice"})
    Combo1->AddItem(t);
}

void Form1L::Resize() {
  if (Minimized())
    return;
  Frame0->Move(0, 0, std::max(Width(), 10000), std::max(Height(), 8235));
  SetMinimumSize(10185, 9000);
}

void Form1L::Closing() {
  if (!TakeoffWindowVisible() && !WBWindowVisible())
    EndProgram();
}

void Form1L::CommandClear1Click() {
  for (int i = 1; i <= State().LandingInputCount; ++i)
    Text1(i).SetText("0");
  TextInfo(1).SetText("");
  OptionEAI1->SetValue(true);
  TextOutputA->SetText("LANDING - 1, For  " + State().TailNumber + "\r\n\r\n");
  TextOutputB->SetText("");
  LabelWarning->SetCaption("");
  Text1(1).SetFocus();
}

void Form1L::CommandCopyTClick() {
  const CalcWindowInputs &t = TakeoffInputs();
  for (int i = 1; i <= 8; ++i)
    Text1(i).SetText(t.SharedInput(i));
}

// Reads the first eleven values of an airport file: the airport line, the
// runway and the weather (the landing window has no box for the climb
// requirement, so values 10 and 11 are read and dropped).
void Form1L::MnuFileOpenClick() {
  const std::string name =
      platform::CurrentDialogs().files->Ask({"Open", "Airport (*.a3c)|*.a3c", "", false});
  if (name.empty())
    return;
  const auto content = ReadWholeFile(name);
  if (!content)
    return;
  const auto lines = SplitLines(*content);
  if (lines.size() < 11)
    return; // a short file changes nothing
  if (State().PageNo != 1)
    return;
  TextInfo(1).SetText(UnquoteText(lines[0]));
  for (int i = 1; i <= 8; ++i)
    Text1(i).SetText(UnquoteText(lines[static_cast<size_t>(i)]));
}

void Form1L::MnuTakeoffClick() { SwitchCalcWindow(*this, TakeoffInputs().InputForm(), "Takeoff"); }

void Form1L::MnuWBClick() { SwitchToWBWindow(*this); }

} // namespace zarn
