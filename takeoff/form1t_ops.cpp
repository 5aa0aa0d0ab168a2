// Public operations of the takeoff window that no step of the program calls:
// layouts and fonts of earlier versions, kept so the window's operations are
// complete. None of them changes a calculation.
#include "core/air_data.h"
#include "core/numbers.h"
#include "core/performance_state.h"
#include "takeoff/form1t.h"

namespace zarn {

namespace {
// The preset is always recorded as the minimum size, which Resize() applies later. The window
// itself changes size at once only when FormSizeApply is 1.
void ApplyPreset(Form1T &t, int width, int height) {
  PerformanceState &s = State();
  s.FormMinWidth = width;
  s.FormMinHeight = height;
  if (s.FormSizeApply == 1)
    t.SetSize(width, height);
}
} // namespace

// Mode 2 gets a wider but slightly lower window than the other modes: 12550 by 10500 against 11550
// by 10700.
void Form1T::MakeFormsLarge() {
  if (State().FormSizeMode == 2)
    ApplyPreset(*this, 12550, 10500);
  else
    ApplyPreset(*this, 11550, 10700);
}
void Form1T::MakeFormsMedium() { ApplyPreset(*this, 9650, 8900); }
void Form1T::MakeFormsSmall() { ApplyPreset(*this, 8250, 8350); }

// Resetting the mode to 0 also means that a later AdjustTOfonts() gives the warning line its
// smallest size, 14.
void Form1T::AdjustFontsOriginalRegular() {
  State().FormSizeMode = 0;
  MakeFormsSmall();
  const platform::Font courier{"Courier", 9, false}, verdana{"Verdana", 9, false};
  TextOutputA->SetFont(courier);
  TextOutputB->SetFont(courier);
  for (OptionButton *o : Options())
    o->SetFont(verdana);
  for (int i = 1; i <= 13; ++i) {
    Label1(i).SetFont(verdana);
    Text1(i).SetFont(verdana);
  }
}

// The given size applies to the option buttons and the airport line. The warning line takes the
// name and weight but gets its size from the mode: 14, 16 for mode 1 or 18 for mode 2.
void Form1T::AdjustTOfonts(const std::string &MyFontName, double MyFontSize, bool MyFontBold) {
  const platform::Font f{MyFontName, MyFontSize, MyFontBold};
  for (OptionButton *o : Options())
    o->SetFont(f);
  TextInfo(1).SetFont(f);
  const int mode = State().FormSizeMode;
  LabelWarning->SetFont({MyFontName, mode == 2 ? 18.0 : mode == 1 ? 16.0 : 14.0, MyFontBold});
}

void Form1T::ShowTakeoffPage() {
  PerformanceState &s = State();
  // The test keeps the counter from going below zero when the page is shown repeatedly.
  if (s.PageCounter > 0)
    --s.PageCounter;
  s.PageNo = 1;
  SetCaption("Takeoff - 1" + s.TitleText[1]);
}

void Form1T::ShowTakeoffPageColors() {
  ShowTakeoffPage();
  const PerformanceState &s = State();
  const unsigned long back = static_cast<unsigned long>(s.SchemeBackColor[1]);
  const unsigned long fore = static_cast<unsigned long>(s.SchemeForeColor[1]);
  for (Frame *f : {FrameAirportInfo.get(), Frame0WX.get(), FrameACconfig.get(), FrameSID.get(),
                   FrameRWYcondition.get()}) {
    f->SetBackColor(back);
    f->SetForeColor(fore);
  }
  for (OptionButton *o : Options()) {
    o->SetBackColor(back);
    o->SetForeColor(fore);
  }
  // Hides the boxes above the configured count: with a count of 10, boxes 11, 12 and 13 disappear.
  // A larger count later does not bring them back, as nothing here makes a box visible.
  for (int i = s.TakeoffInputCount + 1; i <= 13; ++i)
    Text1(i).SetVisible(false);
}

// The landing window is shown before this one unloads because Closing() ends the program when it
// finds no other window visible.
void Form1T::ShowLandingFromTakeoff() {
  State().CalcMode = "Landing";
  LandingInputs().InputForm().Show();
  Unload();
}

// Pressure altitude from the elevation and altimeter boxes of the earlier
// layout (boxes 1 and 7 there).
void Form1T::PressureAltCalc(int Index) {
  State().PressAltTable[Index] =
      PressAltFromAltimeter(BoxNumber(Text1(1).Text()), BoxNumber(Text1(7).Text()));
}

// The pointers are borrowed from the window's members and must not be kept beyond its life. A new
// option button has to be added here to take part in the font and colour changes.
std::vector<Form1T::OptionButton *> Form1T::Options() {
  return {OptionFlaps1.get(), OptionFlaps2.get(), OptionFlaps3.get(), OptionEAI1.get(),
          OptionEAI2.get(),   OptionSDI1.get(),   OptionSDI2.get(),   OptionTR1.get(),
          OptionTR2.get(),    OptionASK1.get(),   OptionASK2.get(),   OptionAB1.get(),
          OptionAB2.get()};
}

} // namespace zarn
