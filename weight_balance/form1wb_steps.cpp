// The weight-and-balance window's steps: load, closing, configuration file,
// buttons and menus with the weight hand-over.
#include <cmath>

#include "app/program.h"
#include "core/numbers.h"
#include "core/performance_state.h"
#include "core/program_folder.h"
#include "output/form_about.h"
#include "platform/dialogs.h"
#include "platform/units.h"
#include "weight_balance/form1wb.h"
#include "weight_balance/form_wbconfig.h"

namespace zarn {

using platform::Bgr;

namespace {
constexpr const char *kCrLf = "\r\n";

void Say(const std::string &text) {
  platform::CurrentDialogs().messages->Show(text, "Zarn", platform::Buttons::Ok);
}
} // namespace

// The order matters: state and boxes get starting values first, then SpremiWBFormu loads the
// configuration over the loading boxes and lays out and draws the window.
void Form1WB::Load() {
  PerformanceState &s = State();
  SetCaption("Weight & Balance" + s.TitleText[1]);
  Move(s.FormLeft, s.FormTop);
  SetSize(9100, 10100);
  SetBackColor(Bgr(244, 237, 219));
  LabelWarning->Move(100, 200, LabelWarning->Width(), LabelWarning->Height());
  LabelWarning->SetVisible(false);
  // This is set before SpremiWBFormu because the first drawing there passes it to the chart and
  // then clears it.
  WBfresh = true;
  // The markers stand at the maximum weights until a loading is computed.
  s.TOWCGPctMAC = s.LDWCGPctMAC = s.ZFWCGPctMAC = 41.0;
  s.TOWLb = s.MaxTakeoffWeightLb;
  s.LDWLb = s.MaxLandingWeightLb;
  s.ZFWLb = s.MaxZeroFuelWeightLb;
  TextBOW->SetText(NumberText(s.BOWLb));
  TextBOWarm->SetText(NumberText(s.BOWArmIn));
  for (TextBox *t : {TextFuel1.get(), TextFuel2.get(), TextFuel3.get()})
    t->SetText("0");
  // The configuration load does not fill these three. SwitchWithHandOver takes an empty takeoff or
  // landing box to mean that there is no result to hand over.
  for (TextBox *t : {TextTOW.get(), TextLndW.get(), TextZFW.get()})
    t->SetText("");
  SpremiWBFormu();
  SetFirstInTabOrder(TextSeat1(1)); // the first seat is always in use
}

void Form1WB::SpremiWBFormu() {
  Frame1->Move(Frame1->Left(), Frame1->Top(), Width(), Height());
  // Loading comes before the layout because the chart drawn there reads TextBOW, and the rows
  // shown depend on the state.
  LoadCurrentSettings();
  MakeWBFormsMedium();
}

WBLoadingBoxes Form1WB::Boxes() const {
  WBLoadingBoxes b;
  b.TextBOW = TextBOW->Text();
  b.TextBOWarm = TextBOWarm->Text();
  // Stations are numbered from 1 in the boxes as in the controls, and slot 0 is left alone. Rows
  // that are hidden are copied too.
  for (int i = 1; i <= 24; ++i)
    b.TextSeat1[static_cast<size_t>(i)] = TextSeat1(i).Text();
  for (int i = 1; i <= 10; ++i)
    b.TextBagg1[static_cast<size_t>(i)] = TextBagg1(i).Text();
  b.TextFuel1 = TextFuel1->Text();
  b.TextFuel2 = TextFuel2->Text();
  b.TextFuel3 = TextFuel3->Text();
  return b;
}

void Form1WB::SetBoxes(const WBLoadingBoxes &b) {
  TextBOW->SetText(b.TextBOW);
  TextBOWarm->SetText(b.TextBOWarm);
  for (int i = 1; i <= 24; ++i)
    TextSeat1(i).SetText(b.TextSeat1[static_cast<size_t>(i)]);
  for (int i = 1; i <= 10; ++i)
    TextBagg1(i).SetText(b.TextBagg1[static_cast<size_t>(i)]);
  TextFuel1->SetText(b.TextFuel1);
  TextFuel2->SetText(b.TextFuel2);
  TextFuel3->SetText(b.TextFuel3);
}

// Texts are stored as typed, without a check, and the station names come from the label captions.
// Arms and counts have no box here, so they are taken from the state before the file is written.
void Form1WB::SaveCurrentSettings() {
  const WBLoadingBoxes b = Boxes();
  WBConfig c;
  c.BOW = b.TextBOW;
  c.BOWArm = b.TextBOWarm;
  for (int i = 1; i <= 24; ++i) {
    c.SeatLoad[static_cast<size_t>(i)] = b.TextSeat1[static_cast<size_t>(i)];
    c.SeatName[static_cast<size_t>(i)] = LabelSeat1(i).Caption();
  }
  for (int i = 1; i <= 10; ++i) {
    c.BaggLoad[static_cast<size_t>(i)] = b.TextBagg1[static_cast<size_t>(i)];
    c.BaggName[static_cast<size_t>(i)] = LabelBagg1(i).Caption();
  }
  c.Fuel[1] = b.TextFuel1;
  c.Fuel[2] = b.TextFuel2;
  c.Fuel[3] = b.TextFuel3;
  TakeArmsAndCountsFromState(c);
  // A failed write is only reported to the user. The method returns nothing, so its callers go on
  // as if the save had worked.
  if (!WriteWBConfig(State().ProgPath, c))
    Say(std::string("Could not save") + kCrLf + ProgFile(kWBConfigFile));
}

void Form1WB::LoadCurrentSettings() {
  // A missing or short file gives the shipped configuration.
  const WBConfig c = ReadWBConfig(State().ProgPath);
  TextBOW->SetText(c.BOW);
  TextBOWarm->SetText(c.BOWArm);
  for (int i = 1; i <= 24; ++i) {
    TextSeat1(i).SetText(c.SeatLoad[static_cast<size_t>(i)]);
    LabelSeat1(i).SetCaption(c.SeatName[static_cast<size_t>(i)]);
  }
  for (int i = 1; i <= 10; ++i) {
    TextBagg1(i).SetText(c.BaggLoad[static_cast<size_t>(i)]);
    LabelBagg1(i).SetCaption(c.BaggName[static_cast<size_t>(i)]);
  }
  TextFuel1->SetText(c.Fuel[1]);
  TextFuel2->SetText(c.Fuel[2]);
  TextFuel3->SetText(c.Fuel[3]);
  // The state is brought in line with the same configuration as the boxes, so a reload replaces
  // values in both.
  ApplyWBConfigToState(c);
}

// Closing by the close box saves nothing; the program ends unless another
// main window or the about box is still shown.
void Form1WB::Closing() {
  if (!TakeoffWindowVisible() && !LandingWindowVisible() && !AboutWindowVisible())
    platform::EndNow();
}

// --- buttons -------------------------------------------------------------------

void Form1WB::CommandGo1Click() {
  // WBGo works on copies of the boxes and names, and its results are then put back in stages. The
  // boxes are always written back, while colours, result texts and chart are each written only if
  // the output carries them.
  WBGoInput in;
  in.boxes = Boxes();
  for (int i = 1; i <= 24; ++i)
    in.seat_names[static_cast<size_t>(i)] = LabelSeat1(i).Caption();
  for (int i = 1; i <= 10; ++i)
    in.bagg_names[static_cast<size_t>(i)] = LabelBagg1(i).Caption();
  in.frame = ChartFrame();
  in.wb_fresh = WBfresh;
  // The old warning is hidden before the computation, and the output decides below whether it
  // shows again.
  LabelWarning->SetVisible(false);
  const WBGoOutput out = WBGo(in);
  SetBoxes(out.boxes);
  if (out.colours_set) {
    // Text that is not red has to suit the current scheme: white in night view, black otherwise.
    const unsigned long normal = State().NightView ? Bgr(255, 255, 255) : 0;
    auto colour = [&](platform::Control &c, bool red) {
      c.SetForeColor(red ? Bgr(255, 0, 0) : normal);
    };
    colour(*TextTOW, out.red.TextTOW);
    colour(*TextLndW, out.red.TextLndW);
    colour(*TextZFW, out.red.TextZFW);
    colour(*LabelLegend1, out.red.LabelLegend1);
    colour(*LabelLegend2, out.red.LabelLegend2);
    colour(*LabelLegend3, out.red.LabelLegend3);
  }
  // If the computation did not complete, the result and trim boxes keep their earlier texts.
  if (out.completed) {
    TextTOW->SetText(out.TextTOW);
    TextLndW->SetText(out.TextLndW);
    TextZFW->SetText(out.TextZFW);
    TextTrim20->SetText(out.TextTrim20);
    TextTrim12->SetText(out.TextTrim12);
    TextTrim0->SetText(out.TextTrim0);
  }
  if (out.chart)
    ShowWeightLines(*out.chart);
  LabelWarning->SetVisible(out.warning_visible);
  for (const std::string &m : out.messages)
    Say(m);
  // Focus is set after the messages, so the user ends up in the box that WBGo named.
  FocusAfterGo(out.focus, out.focus_index);
}

void Form1WB::FocusAfterGo(WBFocus where, int index) {
  TextBox *focus = nullptr;
  switch (where) {
  case WBFocus::Seat:
    focus = BoxOf({WBBox::Seat, index});
    break;
  case WBFocus::Bagg:
    focus = BoxOf({WBBox::Bagg, index});
    break;
  case WBFocus::Fuel1:
    focus = TextFuel1.get();
    break;
  case WBFocus::Fuel2:
    focus = TextFuel2.get();
    break;
  case WBFocus::Fuel3:
    focus = TextFuel3.get();
    break;
  case WBFocus::None:
    break;
  }
  // A hidden box, such as one in an unused row, does not get the focus; it then stays where it
  // was.
  if (focus && focus->Visible())
    focus->SetFocus();
}

void Form1WB::CommandClear1Click() {
  // The clearing is done on a copy, which SetBoxes then writes back, and the chart that belongs to
  // the cleared loading is shown last.
  WBLoadingBoxes b = Boxes();
  const CGWeightLines w = WBClearAll(b, ChartFrame());
  SetBoxes(b);
  LabelWarning->SetVisible(false);
  WBfresh = true;
  ShowWeightLines(w);
}

void Form1WB::Command170AllClick() {
  WBLoadingBoxes b = Boxes();
  FillSeats170(b);
  SetBoxes(b);
  // The box is hidden when no baggage area is in use, and the focus is then left alone.
  if (TextBagg1(1).Visible())
    TextBagg1(1).SetFocus();
}

// --- menus ---------------------------------------------------------------------

void Form1WB::MnuFileExitClick() {
  // Unlike the close box, this menu saves the loading before the program ends.
  SaveCurrentSettings();
  EndProgram();
}

void Form1WB::MnuTakeoffClick() { SwitchWithHandOver(true); }
void Form1WB::MnuLandingClick() { SwitchWithHandOver(false); }

// Leaves for a calculation window and hands it the weight of its result box;
// the other window's box gets the other weight. The writes follow LoadSettings,
// which would otherwise put the stored boxes back over them.
void Form1WB::SwitchWithHandOver(bool to_takeoff) {
  PerformanceState &s = State();
  s.FormTop = Top();
  s.FormLeft = Left();
  SaveCurrentSettings();
  const TextBox &result = to_takeoff ? *TextTOW : *TextLndW;
  // The box decides, not the state, because Load fills the state's weights with the maximums and
  // they are nonzero before anything is computed. Zero means that nothing is handed over.
  s.WBTransferWeightLb = result.Text().empty() ? 0 : (to_takeoff ? s.TOWLb : s.LDWLb);
  platform::Form &calc = (to_takeoff ? TakeoffInputs() : LandingInputs()).InputForm();
  calc.Move(s.FormLeft, s.FormTop);
  // The calculation window must be visible before this one is unloaded, since Closing ends the
  // program when no other main window is shown.
  calc.Show();
  Unload();
  LoadSettings();
  if (s.WBTransferWeightLb != 0) {
    // Weights are handed over as whole pounds with halves rounded up: 16499.5 becomes 16500 and
    // 16499.4 becomes 16499.
    s.WBTransferWeightLb = std::floor(s.WBTransferWeightLb + 0.5);
    if (s.PageNo == 1) {
      const double other = std::floor((to_takeoff ? s.LDWLb : s.TOWLb) + 0.5);
      const std::string mine = NumberText(s.WBTransferWeightLb), theirs = NumberText(other);
      // Each window gets its own kind of weight whichever way the user leaves: the takeoff window
      // the takeoff weight, the landing window the landing weight.
      TakeoffInputs().SetWeightInput(to_takeoff ? mine : theirs);
      LandingInputs().SetWeightInput(to_takeoff ? theirs : mine);
    }
  }
  s.CalcMode = to_takeoff ? "Takeoff" : "Landing";
}

// The calculation window being left is unloaded: the settings load creates
// it again, hidden, through its load step, with the inputs just saved.
void SwitchToWBWindow(platform::Form &from) {
  PerformanceState &s = State();
  SaveSettings();
  s.FormTop = from.Top();
  s.FormLeft = from.Left();
  s.CalcMode = "WB";
  Form1WB &wb = WBWindow();
  wb.Show();
  wb.Move(s.FormLeft, s.FormTop);
  from.Unload(); // the weight-and-balance window is shown: the program goes on
  LoadSettings();
  // The mode is set again so that it holds whatever LoadSettings has put into the state.
  s.CalcMode = "WB";
}

void Form1WB::MnuWBconfigClick() {
  PerformanceState &s = State();
  // The loads of the rows in use are kept as numbers in the state before the configuration window
  // opens.
  for (int i = 1; i <= s.NumSeats; ++i)
    s.SeatLoadBackupLb[i] = BoxNumber(TextSeat1(i).Text());
  for (int i = 1; i <= s.NumBaggAreas; ++i)
    s.BaggLoadBackupLb[i] = BoxNumber(TextBagg1(i).Text());
  // Disabling this window keeps the user from changing the loading while the configuration window
  // stands over it.
  SetEnabled(false);
  FormWBconfig &c = WBConfigWindow();
  c.ShowOver(*this);
  c.LoadWBsettings();
}

void Form1WB::MnuTotalWeightClick() {
  PerformanceState &s = State();
  s.SeatsTotalLb = 0;
  s.BaggTotalLb = 0;
  for (int i = 1; i <= s.NumSeats; ++i) {
    // An empty box in use counts as zero, and the zero is also written into the box.
    if (TextSeat1(i).Text().empty())
      TextSeat1(i).SetText("0");
    s.SeatLoadLb[i] = BoxNumber(TextSeat1(i).Text());
    s.SeatsTotalLb += s.SeatLoadLb[i];
  }
  for (int i = 1; i <= s.NumBaggAreas; ++i) {
    if (TextBagg1(i).Text().empty())
      TextBagg1(i).SetText("0");
    s.BaggLoadLb[i] = BoxNumber(TextBagg1(i).Text());
    s.BaggTotalLb += s.BaggLoadLb[i];
  }
  // The fuel figures come from the state, not from this window's fuel boxes. With S = 1700, B =
  // 300, I = 5000, T = 200 and U = 2000 the message shows 7000 with ramp fuel, 6800 with takeoff
  // fuel and 4800 with landing fuel.
  const double S = s.SeatsTotalLb, B = s.BaggTotalLb, I = s.InitialFuelLb[1];
  const double T = s.TaxiBurnFuelLb[1], U = s.TaxiBurnFuelLb[2];
  const std::string text =
      std::string("----   Total Weight in Seats and Baggage:    ----") + kCrLf + kCrLf +
      "    Seats:       " + NumberText(S) + " lb." + kCrLf + "    Baggage:     " + NumberText(B) +
      " lb." + kCrLf + kCrLf + "    Seats + Baggage:     " + NumberText(B + S) + " lb." + kCrLf +
      kCrLf + "    Seats + Baggage + Ramp Fuel:     " + NumberText(B + S + I) + " lb." + kCrLf +
      "    Seats + Baggage + T.O. Fuel:     " + NumberText((I - T) + (B + S)) + " lb." + kCrLf +
      "    Seats + Baggage + Lnd. Fuel:     " + NumberText((I - T - U) + (B + S)) + " lb.";
  Say(text);
}

} // namespace zarn
