// The weight-and-balance window: controls, chart pieces and menus.
#include "weight_balance/form1wb.h"

#include <string>

#include "core/performance_state.h"
#include "output/output_menus.h"
#include "platform/units.h"

namespace zarn {

using platform::Bgr;
using platform::Font;

namespace {
// Builds the weight-and-balance window once, in its constructor, and routes keys between its input
// boxes. The constructor makes Frame1 first and then runs the builders, which hang nearly all
// their controls on it. Input boxes are bound to WBBox identities, so a key press goes from a box
// to an identity, through WBBoxAfterKey to the next identity, and through BoxOf back to a control.
// Button and menu handlers are set here and only call member functions. Chart pieces are made with
// colours and sizes, while their coordinates and captions come from the functions of cg_chart.
const Font kRowFont{"Verdana", 10, true};
const Font kSmallBold{"MS Sans Serif", 8.25, true};
constexpr const char *kTrimTip = "8416 lb Max.";

// A function-local static is constructed on the first call, so the slot does not depend on the
// initialisation order of globals in other source files. The three functions below share this one
// slot.
platform::FormSlot<Form1WB> &Slot() {
  static platform::FormSlot<Form1WB> slot;
  return slot;
}
} // namespace

Form1WB &WBWindow() { return Slot()(); }
bool WBWindowVisible() { return Slot().Visible(); }
bool WBWindowExists() { return Slot().Exists(); }

// Frame1 has to exist before any builder runs, because each of the builders except BuildMenus
// dereferences it as a parent. The handlers capture this, so they are valid only while the form
// lives at the same address.
Form1WB::Form1WB() {
  SetCaption("Weight & Balance");
  SetScrolledClient(); // the scroll bar brings the rest of Frame1 into view
  Frame1 = std::make_unique<Frame>(*this, "", false);
  Frame1->Move(0, 0, 9570, 9250);
  Frame1->SetBackColor(Bgr(244, 237, 219));
  VScroll1 = std::make_unique<platform::VScrollBar>(*this);
  // Move takes left, top, width and height in twips. Frame1 ends at 9570, so a bar at 9590 leaves
  // a gap of 20; widening Frame1 means shifting the bar as well.
  VScroll1->Move(9590, 0, 255, 9200);
  VScroll1->SetVisible(false);
  VScroll1->OnChange = [this] { VScroll1Change(); };
  BuildStations();
  BuildFuelAndWeights();
  BuildTrimAndButtons();
  BuildChart();
  BuildMenus();
  Image3 = std::make_unique<platform::Picture>(*Frame1);
  Image3->Move(180, 7620, 3210, 1500);
}

// Gives one input box its focus, character and navigation behaviour. The identity is captured by
// value because callers pass temporaries, while the box is captured by reference and must outlive
// its handler.
void Form1WB::WireBox(TextBox &box, WBBox which) {
  box.OnGotFocus = [&box] { box.SelectAll(); };
  box.OnKeyPress = [which](int code) { return WBBoxKeyFilter(which, code); };
  box.OnKeyDown = [this, which](int key) {
    // These are the virtual key codes of Enter (13), Up (38) and Down (40). Every other key
    // returns false here and is left to the box.
    if (key != 13 && key != 38 && key != 40)
      return false;
    // The state is read at each key press rather than when the box is wired, so a changed number
    // of seats or baggage areas takes effect without wiring the boxes again.
    const PerformanceState &s = State();
    const WBBox to = WBBoxAfterKey(which, key, s.NumSeats, s.NumBaggAreas);
    // Go is the one target that is not a text box, hence the cast to a common base pointer.
    // CommandGo1 is looked up when the key is pressed, which is why boxes can be wired before
    // BuildTrimAndButtons has made the button.
    platform::Control *target =
        to.kind == WBBox::Go ? static_cast<platform::Control *>(CommandGo1.get()) : BoxOf(to);
    // A target that cannot take the focus is skipped without a word.
    if (target && target->Visible() && target->Enabled())
      target->SetFocus();
    return true; // Enter never reaches the box
  };
}

void Form1WB::BuildStations() {
  FrameBOW = std::make_unique<Frame>(*Frame1, "B.O.W. Info.");
  FrameBOW->Move(250, 500, 2600, 855);
  FrameBOW->SetVisible(false);
  LabelBOW = std::make_unique<Label>(*FrameBOW, "B.O.W.    (lb)");
  LabelBOW->Move(150, 240, 1400, 200);
  LabelBOWarm = std::make_unique<Label>(*FrameBOW, "B.O.W. Arm (in)");
  LabelBOWarm->Move(150, 525, 1400, 200);
  TextBOW = std::make_unique<TextBox>(*FrameBOW, "");
  TextBOW->Move(1500, 240, 1000, 285);
  TextBOWarm = std::make_unique<TextBox>(*FrameBOW, "");
  TextBOWarm->Move(1500, 530, 1000, 285);
  WireBox(*TextBOW, {WBBox::BOW});
  WireBox(*TextBOWarm, {WBBox::BOWarm});

  FrameLoad1 = std::make_unique<Frame>(*Frame1, "Seat Loading");
  FrameBags1 = std::make_unique<Frame>(*Frame1, "Baggage Loading");
  FrameBags1->SetToolTip("Front: 225 lb Max.");
  // Indices start at 1, matching the captions and WBBox::index. The bounds 24 here and 10 for
  // baggage are repeated in BoxOf; raise both together, or the added boxes cannot be reached by
  // keyboard.
  for (int i = 1; i <= 24; ++i) {
    LabelSeat1.Make(i, *FrameLoad1, "Seat " + std::to_string(i));
    WireBox(TextSeat1.Make(i, *FrameLoad1, ""), {WBBox::Seat, i});
  }
  for (int i = 1; i <= 10; ++i) {
    LabelBagg1.Make(i, *FrameBags1, "Baggage " + std::to_string(i));
    WireBox(TextBagg1.Make(i, *FrameBags1, ""), {WBBox::Bagg, i});
  }
  LabelBagg1(1).SetToolTip("Front: 225 lb Max.");
  TextBagg1(1).SetToolTip("Front: 225 lb Max.");
  LabelBagg1(2).SetToolTip("Rear: 210 lb Max.");
  TextBagg1(2).SetToolTip("Rear: 210 lb Max.");
}

void Form1WB::BuildFuelAndWeights() {
  FrameFuel1 = std::make_unique<Frame>(*Frame1, "Fuel  (lb):");
  CheckVentral = std::make_unique<platform::CheckBox>(*FrameFuel1, "Ventral Tank Used");
  CheckVentral->SetToolTip("1496 lb Max.");
  CheckVentral->SetVisible(false);
  LabelFuel1 = std::make_unique<Label>(*FrameFuel1, "Initial Fuel");
  LabelFuel1->SetToolTip("15010 lb Max.");
  LabelFuel2 = std::make_unique<Label>(*FrameFuel1, "Taxi Fuel");
  LabelFuel3 = std::make_unique<Label>(*FrameFuel1, "Fuel Burned");
  TextFuel1 = std::make_unique<TextBox>(*FrameFuel1, "0");
  TextFuel1->SetToolTip("15010 lb Max.");
  TextFuel2 = std::make_unique<TextBox>(*FrameFuel1, "0");
  TextFuel3 = std::make_unique<TextBox>(*FrameFuel1, "0");
  WireBox(*TextFuel1, {WBBox::Fuel1});
  WireBox(*TextFuel2, {WBBox::Fuel2});
  WireBox(*TextFuel3, {WBBox::Fuel3});

  FrameWeights1 = std::make_unique<Frame>(*Frame1, "Weight (lb):");
  Label1 = std::make_unique<Label>(*FrameWeights1, "Takeoff Weight");
  Label2 = std::make_unique<Label>(*FrameWeights1, "Landing Weight");
  Label3 = std::make_unique<Label>(*FrameWeights1, "Zero Fuel Weight");
  // The list holds addresses of the owning pointers, so each pass fills the member itself. These
  // boxes show results: they are read-only and get no WireBox, which keeps them out of the Enter
  // and arrow-key order.
  for (auto *box : {&TextTOW, &TextLndW, &TextZFW}) {
    *box = std::make_unique<TextBox>(*FrameWeights1, "");
    (*box)->SetAlignmentRight();
    (*box)->SetReadOnly(true);
  }
}

void Form1WB::BuildTrimAndButtons() {
  // The trim frame lies outside Frame1: it stays in place when Frame1 scrolls.
  FrameTrim = std::make_unique<Frame>(*this, "Trim Setting:");
  FrameTrim->Move(3840, 7925, 2480, 1250);
  // The label and box fields are references to the form's members, so assigning through a const T
  // still fills those members.
  struct T {
    std::unique_ptr<Label> &label;
    std::unique_ptr<TextBox> &box;
    const char *caption;
    int top;
  } trims[] = {{LabelTrim20, TextTrim20, "Flaps 20 Deg.", 290},
               {LabelTrim12, TextTrim12, "Flaps 12 Deg.", 580},
               {LabelTrim0, TextTrim0, "Flaps  0 Deg.", 870}};
  for (const T &t : trims) {
    t.label = std::make_unique<Label>(*FrameTrim, t.caption);
    t.label->Move(90, t.top, 1400, 285);
    t.label->SetFont(kSmallBold);
    t.label->SetToolTip(kTrimTip);
    t.box = std::make_unique<TextBox>(*FrameTrim, "");
    // The box sits 30 twips above its label's top. With a height of 285, the first one spans 260
    // to 545 and the next starts at 550, so rows closer than 285 would overlap.
    t.box->Move(1450, t.top - 30, 950, 285);
    t.box->SetFont(kSmallBold);
    t.box->SetAlignmentRight();
    t.box->SetReadOnly(true);
  }

  CommandClear1 = std::make_unique<CommandButton>(*Frame1, "Clear All Data");
  CommandClear1->Move(6600, 8500, 1335, 375);
  CommandClear1->OnClick = [this] { CommandClear1Click(); };
  CommandGo1 = std::make_unique<CommandButton>(*Frame1, "Go");
  CommandGo1->Move(8735, 8500, 675, 375);
  CommandGo1->SetFont({"Courier New", 12, true});
  CommandGo1->OnClick = [this] { CommandGo1Click(); };
  Command170All = std::make_unique<CommandButton>(*Frame1, "Fill Seats 170 lb");
  Command170All->Move(6370, 7905, 1800, 315);
  Command170All->OnClick = [this] { Command170AllClick(); };
}

void Form1WB::BuildChart() {
  FrameCGenv1 = std::make_unique<Frame>(*Frame1, "CG - Envelope");
  // This size equals the defaults of CGChartFrame, 4215 wide and 5775 high. Change both together,
  // or a chart computed with the defaults will not fit the frame.
  FrameCGenv1->Move(4000, 0, 4215, 5775);
  FrameCGenv1->SetBackColor(Bgr(255, 255, 255));
  // Indices 1 to 6 match the used entries of CGEnvelope::Line, whose entry 0 stays empty.
  for (int i = 1; i <= 6; ++i)
    EnvLine.Make(i, *FrameCGenv1);
  // Makes one horizontal limit line with its label and stores both in the members passed by
  // reference. The caption starts empty because WeightLinesChart supplies the text, including the
  // BOW figure.
  auto limit = [this](std::unique_ptr<Line> &line, std::unique_ptr<Label> &label,
                      unsigned long colour) {
    line = std::make_unique<Line>(*FrameCGenv1);
    line->SetDotted(true);
    line->SetColor(colour);
    label = std::make_unique<Label>(*FrameCGenv1, "");
    label->SetTransparent();
  };
  limit(LineMaxRampW, LabelMRW, Bgr(255, 0, 0));
  limit(LineMaxTOW, LabelMTW, Bgr(255, 0, 0));
  limit(LineMLW, LabelMLW, Bgr(255, 0, 0));
  limit(LineMZW, LabelMZW, Bgr(255, 0, 0));
  limit(LineBOW, LabelBOWline, Bgr(192, 192, 192));
  LabelMZW->SetWordWrap(true); // two lines in its narrow place
  auto marker = [this](std::unique_ptr<Shape> &s, Shape::Kind kind, unsigned long fill, int size) {
    s = std::make_unique<Shape>(*FrameCGenv1, kind);
    s->SetFillColor(fill);
    // Only the size counts here. A ChartPlace carries just left and top, so the size given now has
    // to be the final one.
    s->Move(0, 0, size, size);
  };
  // The takeoff marker is a triangle in the middle of its 480-twip square.
  marker(Image2, Shape::Kind::Triangle, Bgr(0, 160, 0), 480);
  // WeightLinesChart subtracts 55, half of 110, from the landing and zero-fuel coordinates to
  // centre these circles on their points. A new diameter needs a new offset there.
  marker(Shape1, Shape::Kind::Circle, Bgr(0, 0, 255), 110);
  marker(Shape2, Shape::Kind::Circle, Bgr(255, 255, 128), 110);
  // The legend symbols repeat the shapes and fill colours of the three markers above; a colour
  // changed in one set must be changed in the other for the legend to stay true.
  marker(ImageTOWcopy, Shape::Kind::Triangle, Bgr(0, 160, 0), 480);
  marker(ShapeLDWcopy, Shape::Kind::Circle, Bgr(0, 0, 255), 105);
  marker(ShapeZFWcopy, Shape::Kind::Circle, Bgr(255, 255, 128), 105);
  for (auto *l : {&LabelLegend1, &LabelLegend2, &LabelLegend3}) {
    *l = std::make_unique<Label>(*FrameCGenv1, "");
    (*l)->SetTransparent();
  }
  LabelWarning = std::make_unique<Label>(*FrameCGenv1, "Warning!");
  LabelWarning->SetForeColor(Bgr(255, 0, 0));
  LabelWarning->SetFont({"Verdana", 14, true});
  LabelWarning->SetTransparent();
}

// The members keep plain pointers to items the menus return by reference, so an item's address
// must stay valid while later items are added.
void Form1WB::BuildMenus() {
  platform::Menu &file = AddMenu("&File");
  mnuFileOpen = &file.AddItem("&Open");
  mnuFileOpen->SetVisible(false);
  mnuFileSave = &file.AddItem("&Save");
  mnuFileSave->SetVisible(false);
  MnuFileSaveOutput = &file.AddItem("Save Output / Print");
  file.AddSeparator();
  MnuFilePrint = &file.AddItem("Print");
  file.AddSeparator();
  mnuFileExit = &file.AddItem("E&xit");
  mnuFileExit->OnClick = [this] { MnuFileExitClick(); };
  mnuTakeoff = &AddMenuBarItem("&Takeoff");
  mnuTakeoff->OnClick = [this] { MnuTakeoffClick(); };
  mnuLanding = &AddMenuBarItem("&Landing");
  mnuLanding->OnClick = [this] { MnuLandingClick(); };
  // A doubled ampersand shows as one character and a single one marks the access key, so this
  // reads "W&B Configuration" with C as its key.
  mnuWBconfig = &AddMenuBarItem("W&&B &Configuration");
  mnuWBconfig->OnClick = [this] { MnuWBconfigClick(); };
  MnuTotalWeight = &AddMenuBarItem("Total Weight");
  MnuTotalWeight->OnClick = [this] { MnuTotalWeightClick(); };
  platform::Menu &options = AddMenu("&Options");
  mnuOptions = &options;
  mnuOptionsFormSmall = &options.AddItem("Form Size - SMALL");
  mnuOptionsFormSmall->OnClick = [this] { MnuFormSmallClick(); };
  mnuOptionsFormSizeLarge = &options.AddItem("Form Size - LARGER");
  mnuOptionsFormSizeLarge->OnClick = [this] { MnuFormLargerClick(); };
  options.AddSeparator();
  mnuOptionsNiteView = &options.AddItem("NightView");
  mnuOptionsNiteView->OnClick = [this] { DoInvertWBcolors(); };
  mnuOptionsDayView = &options.AddItem("DayView");
  mnuOptionsDayView->OnClick = [this] { UndoBlackWBcolors(); };
  options.SetVisible(false); // nothing shows it
  platform::Menu &help = AddMenu("&Help");
  mnuHelpUsingWB = &help.AddItem("Main Help");
  mnuHelpLicense = &help.AddItem("View License");
  mnuHelpAbout = &help.AddItem("&About This Software");
  // These five items get no OnClick above; they are handed over here instead. The braces bind them
  // by position, so their order matters.
  ConnectOutputMenus(*this, "WB",
                     {MnuFileSaveOutput, MnuFilePrint, mnuHelpUsingWB, mnuHelpLicense, mnuHelpAbout});
}

// Turns an identity into its text box, without passing ownership. An index outside the arrays
// gives null, as does a kind without a text box such as Go, and callers must test for it.
Form1WB::TextBox *Form1WB::BoxOf(WBBox b) {
  switch (b.kind) {
  case WBBox::Seat:
    return b.index >= 1 && b.index <= 24 ? &TextSeat1(b.index) : nullptr;
  case WBBox::Bagg:
    return b.index >= 1 && b.index <= 10 ? &TextBagg1(b.index) : nullptr;
  case WBBox::Fuel1:
    return TextFuel1.get();
  case WBBox::Fuel2:
    return TextFuel2.get();
  case WBBox::Fuel3:
    return TextFuel3.get();
  case WBBox::BOW:
    return TextBOW.get();
  case WBBox::BOWarm:
    return TextBOWarm.get();
  default:
    return nullptr;
  }
}

} // namespace zarn
