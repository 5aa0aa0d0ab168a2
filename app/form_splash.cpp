/*
 * Shows a borderless splash with version and tail number, then opens the calculation window that
 * CalcMode names. Load starts the timer, and tick_flag divides the work between two kinds of tick:
 * one builds the calculation windows, the next shows the chosen one and unloads the splash.
 */
#include "app/form_splash.h"

#include "app/program.h"
#include "core/performance_state.h"
#include "core/program_folder.h"
#include "core/seqfile.h"
#include "landing/form1l.h"
#include "takeoff/form1t.h"
#include "weight_balance/form1wb.h"

namespace zarn {

namespace {
platform::FormSlot<FormSplash> &Slot() {
  // A local static is built on first use, so it does not depend on the initialization order of
  // other source files.
  static platform::FormSlot<FormSplash> slot;
  return slot;
}
} // namespace

FormSplash &SplashWindow() { return Slot()(); }
bool SplashWindowExists() { return Slot().Exists(); }

FormSplash::FormSplash() {
  SetBorderless();
  Background = std::make_unique<platform::Picture>(*this);
  Label2 = std::make_unique<platform::Label>(*this, "");
  LabelTailNumber = std::make_unique<platform::Label>(*this, "");
  LabelTailNumber->SetForeColor(0x000000FF);
  LabelTailNumber->SetTransparent();
  LabelTailNumber->SetFont({"MS Sans Serif", 9.75, true});
  Label2->SetTransparent();
  Picture1 = std::make_unique<platform::Picture>(*this);
  Picture1->SetVisible(false);
  Timer1 = std::make_unique<platform::Timer>(*this);
  Timer1->OnTick = [this] { Timer1Tick(); };
}

void FormSplash::Load() {
  const PerformanceState &s = State();
  SetSize(7200, 7200);
  Label2->SetCaption("Ver.  " + s.VersionText);
  Label2->Move(300, 750, 3000, 350);
  LabelTailNumber->SetCaption(s.TailNumber);
  LabelTailNumber->Move(300, Label2->Top() + 300, 3000, 350);
  Picture1->Move(0, 0, 7200, 7200);
  // A missing picture leaves a plain background; so does a name that is no
  // picture file (a pipe would keep the reader waiting for ever).
  Background->Move(0, 0, 7200, 7200);
  if (const std::string picture = ProgFile("KelvaneSplash.jpg"); IsProgramFile(picture))
    Background->Load(picture);
  Timer1->SetInterval(200);
  Timer1->SetEnabled(true);
}

void FormSplash::Timer1Tick() {
  // Sets the wait before the next tick; the 200 from Load applies only to the first.
  Timer1->SetInterval(State().ShowLicence ? 100 : 133);
  tick_flag = !tick_flag;
  if (tick_flag) {
    MakeCalcWindows(); // behind the splash, which is on screen by now
    return;
  }
  // Any mode other than the two named, an empty one included, opens the weight and balance window.
  const std::string &mode = State().CalcMode;
  if (mode == "Takeoff")
    TakeoffWindow().Show();
  else if (mode == "Landing")
    LandingWindow().Show();
  else
    WBWindow().Show();
  // Stopped before unloading, so that no further tick opens a window again.
  Timer1->SetEnabled(false);
  Unload();
  tick_flag = !tick_flag;
}

} // namespace zarn
