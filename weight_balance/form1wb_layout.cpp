// The weight-and-balance window's layouts, colour schemes, chart and scroll bar.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "core/performance_state.h"
#include "platform/units.h"
#include "weight_balance/form1wb.h"

namespace zarn {

using platform::Bgr;
using platform::Font;

namespace {
const Font kRowFont{"Verdana", 10, true};
const Font kFuelLabelFont{"Verdana", 8, true};
const Font kSmallFont{"MS Sans Serif", 8, false};
constexpr unsigned long kDayBack = Bgr(244, 237, 219);
constexpr unsigned long kNightBack = Bgr(50, 50, 50);
constexpr unsigned long kWhite = Bgr(255, 255, 255);
constexpr unsigned long kBlack = 0;
constexpr unsigned long kTitleBarText = kWhite; // the platform's title-bar-text colour

// std::lround rounds halves away from zero, so 0.5 becomes 1 and -0.5 becomes -1, where a plain
// cast would cut the fraction off.
int Whole(double v) { return static_cast<int>(std::lround(v)); }

// The arguments run top, left, height, width, while Move takes left, top, width, height. Mixing up
// the two orders compiles without complaint, since they are all ints.
void Place(platform::Control &c, int top, int left, int height, int width) {
  c.Move(left, top, width, height);
}
} // namespace

// Every row of both arrays gets the same shape; the rows in use are shown.
void Form1WB::LayOutStationRows(int row_height, int label_width, int box_width, int gap) {
  // Rows in use are counted from State(), so the counts must be up to date before a layout runs.
  // Rows beyond them are still placed and sized, but hidden.
  const PerformanceState &s = State();
  auto rows = [&](auto &labels, auto &boxes, int count, int in_use) {
    // The first row stands 200 below the frame's top and each next one row_height + gap further
    // down. With 325 and 10, row 3 stands at 200 + 2 * 335 = 870.
    int top = 200;
    for (int i = 1; i <= count; ++i) {
      Label &l = labels(i);
      TextBox &t = boxes(i);
      l.SetBorder(true);
      l.Move(50, top, label_width, row_height);
      // The box starts 10 to the right of its label. In the medium layout that is 50 + 2500 + 10 =
      // 2560, and a width of 1200 ends it at 3760, inside the 3830 wide load frame.
      t.Move(50 + label_width + 10, top, box_width, row_height);
      t.SetAlignmentRight();
      l.SetVisible(i <= in_use);
      t.SetVisible(i <= in_use);
      top += row_height + gap;
    }
  };
  rows(LabelSeat1, TextSeat1, 24, s.NumSeats);
  rows(LabelBagg1, TextBagg1, 10, s.NumBaggAreas);
}

void Form1WB::MakeWBFormsMedium() {
  // A maximized window keeps its present layout. The chart is not redrawn either, since
  // DrawEnvelop1 and DrawWeightLines1 are called further down.
  if (Maximized())
    return;
  PerformanceState &s = State();
  TextBOW->SetFont({"MS Sans Serif", 8, false});
  TextBOWarm->SetFont({"MS Sans Serif", 8, false});
  s.FormMinWidth = s.FormMinHeight = 10000;
  // The size comes first because the frame, chart and scroll bar below are derived from Width()
  // and Height(). A window of 10000 by 10000 gives a Frame1 of 9570 by 9250, and a chart frame
  // 5550 wide and 6475 high.
  SetSize(10000, 10000);
  Frame1->Move(Frame1->Left(), Frame1->Top(), Width() - 430, Height() - 750);
  FrameCGenv1->Move(4000, 0, Frame1->Width() - 4000 - 20, Whole(0.7 * Frame1->Height()));
  VScroll1->Move(Frame1->Left() + Frame1->Width() + 20, 0, VScroll1->Width(), Height() - 800);
  for (int i = 1; i <= 24; ++i) {
    LabelSeat1(i).SetBackColor(kWhite);
    LabelSeat1(i).SetFont(kRowFont);
  }
  for (int i = 1; i <= 10; ++i) {
    LabelBagg1(i).SetBackColor(kWhite);
    LabelBagg1(i).SetFont(kRowFont);
  }
  LayOutStationRows(325, 2500, 1200, 10);
  // The frame's height follows the rows in use, at slightly less than the row pitch of 335 each,
  // with 300 for the margins. For 24 seats the last row ends at 200 + 23 * 335 + 325 = 8230, and
  // the frame is 333 * 24 + 300 = 8292 high.
  FrameLoad1->Move(50, 0, 3830, 333 * s.NumSeats + 300);
  // Sixteen or more rows in total close the space between the two frames from 270 to 70, which
  // leaves more height for the rows.
  const int gap = s.NumSeats + s.NumBaggAreas >= 16 ? 70 : 270;
  FrameBags1->Move(50, FrameLoad1->Top() + FrameLoad1->Height() + gap, FrameLoad1->Width(),
                   330 * s.NumBaggAreas + 300);
  CommandClear1->Move(6600, 8500, CommandClear1->Width(), CommandClear1->Height());
  CommandGo1->Move(CommandClear1->Left() + CommandClear1->Width() + 800, CommandClear1->Top(),
                   CommandGo1->Width(), CommandGo1->Height());
  // This has to follow the sizing of Frame1 and FrameCGenv1, from which the weight and fuel frames
  // take their places, and to precede the move of Command170All, which hangs below the weight
  // frame.
  LayOutWeightsMedium();
  for (int i = 1; i <= 24; ++i)
    TextSeat1(i).SetFont(kRowFont);
  for (int i = 1; i <= 10; ++i)
    TextBagg1(i).SetFont(kRowFont);
  LabelWarning->Move(100, 200, 3300, 400);
  LabelWarning->SetFont({"Verdana", 14, true});
  // Both drawings scale to the chart frame's present size, so they run only after it has its new
  // one.
  DrawEnvelop1();
  DrawWeightLines1();
  Command170All->Move(FrameWeights1->Left(), FrameWeights1->Top() + FrameWeights1->Height() + 30,
                      Command170All->Width(), Command170All->Height());
  // The content height is known only now. Frame1 grows past the window when the baggage frame ends
  // lower. With 24 seats and 10 baggage areas the baggage frame starts at 8362 and is 3600 high,
  // so the height becomes 12262.
  const int bags_end = FrameBags1->Top() + FrameBags1->Height() + 300;
  int h = Frame1->Height();
  if (bags_end > h)
    h = bags_end;
  if (h < 8100)
    h = 8100;
  Frame1->SetHeight(h);
  // The scroll bar comes last because it depends on Frame1's final height.
  PlaceScrollBar();
}

void Form1WB::LayOutWeightsMedium() {
  // The frame is anchored to the right edge of Frame1 and to the chart's bottom. The fuel frame is
  // then placed to the left of it, and the trim frame below the fuel frame, so the three must be
  // moved in this order.
  FrameWeights1->Move(Frame1->Width() - 3150 - 50, FrameCGenv1->Height() + 150, 3150, 1250);
  Place(*Label1, 290, 50, 295, 2400);
  Place(*Label2, 560, 50, 295, 2400);
  Place(*Label3, 860, 50, 295, 2400);
  Label1->SetCaption("Takeoff Weight");
  Label2->SetCaption("Landing Weight");
  Label3->SetCaption("Zero Fuel Weight");
  Place(*TextTOW, 190, 2100, 325, 1000);
  Place(*TextLndW, 520, 2100, 325, 1000);
  Place(*TextZFW, 840, 2100, 325, 1000);
  // The element type is spelled out because the list mixes Label and TextBox pointers, from which
  // no common type can be deduced.
  for (platform::Control *c : std::initializer_list<platform::Control *>{
           Label1.get(), Label2.get(), Label3.get(), TextTOW.get(), TextLndW.get(), TextZFW.get()})
    c->SetFont(kRowFont);

  FrameFuel1->Move(FrameWeights1->Left() - 2480 - 50, FrameWeights1->Top(), 2480, 1250);
  CheckVentral->Move(90, 1175, 2200, CheckVentral->Height());
  Place(*LabelFuel1, 270, 50, 295, 1815);
  Place(*LabelFuel2, 550, 50, 295, 1815);
  Place(*LabelFuel3, 860, 50, 295, 1815);
  LabelFuel2->SetCaption("Taxi Fuel");
  LabelFuel3->SetCaption("Fuel Burned");
  Place(*TextFuel1, 240, 1450, 285, 950);
  Place(*TextFuel2, 525, 1450, 285, 950);
  Place(*TextFuel3, 810, 1450, 285, 950);
  for (Label *l : {LabelFuel1.get(), LabelFuel2.get(), LabelFuel3.get()})
    l->SetFont(kFuelLabelFont);
  for (TextBox *t : {TextFuel1.get(), TextFuel2.get(), TextFuel3.get()})
    t->SetFont(kRowFont);
  FrameTrim->Move(FrameFuel1->Left(), FrameFuel1->Top() + FrameFuel1->Height() + 50,
                  FrameFuel1->Width(), FrameFuel1->Height());
}

void Form1WB::MakeWBFormsSmall() {
  // Returning here also skips the reload of the configuration and the colour scheme, which belong
  // to this layout but not to the medium one.
  if (Maximized())
    return;
  PerformanceState &s = State();
  s.FormMinWidth = 8600;
  s.FormMinHeight = 7900;
  SetSize(8600, 8100);
  Frame1->Move(Frame1->Left(), Frame1->Top(), Width() - VScroll1->Width() - 200, Height() - 800);
  FrameCGenv1->Move(3000, 90, Frame1->Width() - 3000 - 10, 5500);
  VScroll1->Move(Frame1->Left() + Frame1->Width() + 20, 0, VScroll1->Width(), Height() - 800);
  for (int i = 1; i <= 24; ++i)
    LabelSeat1(i).SetBackColor(kTitleBarText);
  for (int i = 1; i <= 10; ++i)
    LabelBagg1(i).SetBackColor(kTitleBarText);
  LayOutStationRows(285, 1900, 900, 10);
  for (int i = 1; i <= 24; ++i) {
    LabelSeat1(i).SetFont(kSmallFont);
    TextSeat1(i).SetFont(kSmallFont);
  }
  for (int i = 1; i <= 10; ++i) {
    LabelBagg1(i).SetFont(kSmallFont);
    TextBagg1(i).SetFont(kSmallFont);
  }
  // The load frame is stacked under this one and the baggage frame under that, each from the
  // bottom of the one before. With 12 seats and 4 baggage areas the load frame starts at 1425 and
  // ends at 5241, and the baggage frame runs from 5311 to 6771.
  FrameBOW->Move(250, 500, 2600, 855);
  FrameLoad1->Move(50, FrameBOW->Top() + FrameBOW->Height() + 70, 2900, 293 * s.NumSeats + 300);
  const int gap = s.NumSeats + s.NumBaggAreas >= 16 ? 70 : 270;
  FrameBags1->Move(50, FrameLoad1->Top() + FrameLoad1->Height() + gap, FrameLoad1->Width(),
                   290 * s.NumBaggAreas + 300);
  CommandClear1->Move(1100, 100, CommandClear1->Width(), CommandClear1->Height());
  CommandGo1->Move(CommandClear1->Left() + CommandClear1->Width() + 250, 100, CommandGo1->Width(),
                   CommandGo1->Height());
  LayOutWeightsSmall();
  LabelWarning->Move(100, 200, 3000, 330);
  LabelWarning->SetFont({"MS Sans Serif", 12, true});
  DrawEnvelop1();
  DrawWeightLines1();
  // This puts the stored texts back into the loading boxes, so text that has not been saved is
  // lost. MnuFormSmallClick therefore calls SaveCurrentSettings before it comes here.
  LoadCurrentSettings();
  // The scheme must follow the drawing. DrawEnvelop1 gives the envelope lines their fixed colour,
  // and the night scheme has to turn them white afterwards.
  if (s.NightView)
    DoInvertWBcolors();
  else
    UndoBlackWBcolors();
  Command170All->Move(FrameWeights1->Left(), FrameWeights1->Top() + FrameWeights1->Height() + 30,
                      Command170All->Width(), Command170All->Height());
  // A margin of 900 is left below the baggage frame, with 7100 as the least height. A baggage
  // frame ending at 6771 gives 7671, and one ending at 6000 gives 7100.
  Frame1->SetHeight(std::max(FrameBags1->Top() + FrameBags1->Height() + 900, 7100));
  PlaceScrollBar();
}

void Form1WB::LayOutWeightsSmall() {
  // As in the medium layout, this frame hangs on Frame1's right edge and the chart's bottom, and
  // the fuel frame is placed from it, so both parents must have their size already.
  FrameWeights1->Move(Frame1->Width() - 2620 - 100, FrameCGenv1->Height() + 150, 2620, 1170);
  const char *captions[] = {"Takeoff Wgt.      (lb)", "Landing Wgt.     (lb)",
                            "Zero Fuel Wgt.   (lb)"};
  Label *labels[] = {Label1.get(), Label2.get(), Label3.get()};
  TextBox *boxes[] = {TextTOW.get(), TextLndW.get(), TextZFW.get()};
  const int label_tops[] = {290, 560, 860}, box_tops[] = {190, 490, 800};
  for (int i = 0; i < 3; ++i) {
    labels[i]->SetCaption(captions[i]);
    Place(*labels[i], label_tops[i], 50, 195, 1815);
    Place(*boxes[i], box_tops[i], 1650, 285, 900);
    labels[i]->SetFont(kSmallFont);
    boxes[i]->SetFont(kSmallFont);
  }
  FrameFuel1->Move(FrameWeights1->Left() - 2350 - 50, FrameWeights1->Top(), 2350, 1550);
  CheckVentral->Move(240, 1200, 1755, CheckVentral->Height());
  CheckVentral->SetFont(kSmallFont);
  Label *fuel_labels[] = {LabelFuel1.get(), LabelFuel2.get(), LabelFuel3.get()};
  TextBox *fuel_boxes[] = {TextFuel1.get(), TextFuel2.get(), TextFuel3.get()};
  const int fl_tops[] = {260, 550, 860}, fb_tops[] = {240, 525, 810};
  for (int i = 0; i < 3; ++i) {
    Place(*fuel_labels[i], fl_tops[i], 50, 295, 1370);
    Place(*fuel_boxes[i], fb_tops[i], 1400, 285, 900);
    // Only the first fuel label is bold; the other two share the plain small font.
    fuel_labels[i]->SetFont(i == 0 ? Font{"MS Sans Serif", 8, true} : kSmallFont);
    fuel_boxes[i]->SetFont(kSmallFont);
  }
  LabelFuel2->SetCaption("Taxi Fuel  (lb)");
  LabelFuel3->SetCaption("Fuel Burned (lb)");
  for (platform::Control *c : std::initializer_list<platform::Control *>{
           LabelBOW.get(), LabelBOWarm.get(), TextBOW.get(), TextBOWarm.get()})
    c->SetFont(kSmallFont);
  Place(*LabelBOW, 240, 150, 200, 1400);
  Place(*LabelBOWarm, 525, 150, 200, 1400);
  Place(*TextBOW, 240, 1500, 285, 1000);
  Place(*TextBOWarm, 530, 1500, 285, 1000);
}

void Form1WB::PlaceScrollBar() {
  // The bar appears as soon as the content comes within 400 of the window's height. In a window
  // 8100 high, a Frame1 of 7671 gives -29 and no bar, while 7964 gives 264 and shows it.
  if (Frame1->Height() - Height() + 400 > 0) {
    VScroll1->SetVisible(true);
    VScroll1->SetHeight(Height() - 800);
    VScroll1->SetSmallChange(100);
    VScroll1->SetLargeChange(1000);
    // The difference is still negative when the content is less than 400 short of the window, so
    // its absolute value is used. A Frame1 of 7964 in a window of 8100 gives a range of 0 to 136.
    VScroll1->SetRange(0, std::abs(Frame1->Height() - Height()));
  } else {
    // Without a bar the user could not scroll back, so a frame that was scrolled up is returned to
    // the top.
    Frame1->Move(Frame1->Left(), 0, Frame1->Width(), Frame1->Height());
    VScroll1->SetVisible(false);
  }
}

void Form1WB::VScroll1Change() {
  VScroll1->SetSmallChange(100);
  VScroll1->SetLargeChange(1000);
  // At this maximum the bottom of Frame1 lies at Height() - 800, level with the bottom of the bar.
  // For a Frame1 of 12262 in a window of 10000 the maximum is 3062.
  VScroll1->SetRange(0, Frame1->Height() - Height() + 800);
  // Scrolling moves the whole frame up under the window's edge, so a value of 1000 puts its top at
  // -1000.
  Frame1->Move(Frame1->Left(), -VScroll1->Value(), Frame1->Width(), Frame1->Height());
}

void Form1WB::MnuFormSmallClick() {
  // The boxes are saved even if the size turns out to be small already. MakeWBFormsSmall reads
  // them back from the file.
  SaveCurrentSettings();
  int &m = State().FormSizeMode;
  if (m == 0 || m == 1 || m == 10 || m == 11)
    return;
  // The change stays within the same group of ten: 3 becomes 0 and 13 becomes 10. The mode is
  // stored even if the window is maximized and the layout call then returns at once, so
  // SameAsFormLoad can apply it later.
  m = (m == 2 || m == 3) ? 0 : 10;
  MakeWBFormsSmall();
}

void Form1WB::MnuFormLargerClick() {
  SaveCurrentSettings();
  int &m = State().FormSizeMode;
  if (m == 2 || m == 3 || m == 12 || m == 13)
    return;
  // This mirrors MnuFormSmallClick: 1 becomes 2 and 11 becomes 12. The medium layout does not
  // reload the boxes, so what is typed simply stays in them.
  m = (m == 0 || m == 1) ? 2 : 12;
  MakeWBFormsMedium();
}

void Form1WB::SameAsFormLoad() {
  const PerformanceState &s = State();
  SetCaption("Weight & Balance" + s.TitleText[1]);
  if (!Maximized())
    Move(s.FormLeft, s.FormTop);
  const int m = s.FormSizeMode;
  // A mode outside these two groups leaves the layout as it stands. The small branch also reloads
  // the boxes from the configuration file.
  if (m == 0 || m == 1 || m == 10 || m == 11)
    MakeWBFormsSmall();
  else if (m == 2 || m == 3 || m == 12 || m == 13)
    MakeWBFormsMedium();
}

// --- colour schemes ----------------------------------------------------------

void Form1WB::ApplyScheme(bool night) {
  const unsigned long back = night ? kNightBack : kDayBack;
  const unsigned long text = night ? kWhite : kBlack;
  const unsigned long box_back = night ? kNightBack : kWhite;
  SetBackColor(back);
  Frame1->SetBackColor(back);
  FrameCGenv1->SetBackColor(night ? Bgr(128, 128, 128) : kWhite);
  FrameCGenv1->SetForeColor(text);
  for (Label *l : {LabelMRW.get(), LabelMTW.get(), LabelMLW.get(), LabelMZW.get(),
                   LabelLegend1.get(), LabelLegend2.get(), LabelLegend3.get()})
    l->SetForeColor(text);
  // Only the night scheme touches the envelope lines. Their day colour comes from DrawEnvelop1,
  // which must therefore not run after this in night view.
  if (night)
    for (int i = 1; i <= 6; ++i)
      EnvLine(i).SetColor(kWhite);
  for (Line *l : {LineMaxTOW.get(), LineMaxRampW.get(), LineMLW.get(), LineMZW.get()})
    l->SetColor(night ? Bgr(255, 255, 128) : Bgr(255, 0, 0));
  for (Frame *f : {FrameBOW.get(), FrameLoad1.get(), FrameBags1.get(), FrameFuel1.get(),
                   FrameWeights1.get()}) {
    f->SetBackColor(back);
    f->SetForeColor(text);
  }
  LabelBOW->SetForeColor(text);
  LabelBOWarm->SetForeColor(text);
  auto pair = [&](platform::Control &c) {
    c.SetBackColor(box_back);
    c.SetForeColor(text);
  };
  pair(*TextBOW);
  pair(*TextBOWarm);
  const PerformanceState &s = State();
  // Only the rows in use are coloured, so the scheme must be applied again when more stations come
  // into use. The counts must not exceed the arrays' 24 and 10.
  for (int i = 1; i <= s.NumSeats; ++i) {
    pair(LabelSeat1(i));
    pair(TextSeat1(i));
  }
  for (int i = 1; i <= s.NumBaggAreas; ++i) {
    pair(LabelBagg1(i));
    pair(TextBagg1(i));
  }
  for (platform::Control *c : std::initializer_list<platform::Control *>{
           LabelFuel1.get(), LabelFuel2.get(), TextFuel1.get(), TextFuel2.get(), Label1.get(),
           Label2.get(), Label3.get(), TextTOW.get(), TextLndW.get(), TextZFW.get()})
    pair(*c);
  // CommandGo1Click reads this flag to choose the normal text colour, and MakeWBFormsSmall to
  // choose the scheme to restore.
  State().NightView = night;
}

void Form1WB::UndoBlackWBcolors() { ApplyScheme(false); }
void Form1WB::DoInvertWBcolors() { ApplyScheme(true); }

// --- chart ---------------------------------------------------------------------

CGChartFrame Form1WB::ChartFrame() const {
  return {static_cast<double>(FrameCGenv1->Height()), static_cast<double>(FrameCGenv1->Width())};
}

void Form1WB::DrawEnvelop1() {
  const CGEnvelope e = EnvelopeChart(ChartFrame());
  // The chart's lines are indexed from 1 like the control array, so slot i belongs to EnvLine(i).
  for (int i = 1; i <= 6; ++i) {
    Line &l = EnvLine(i);
    const ChartLine &c = e.Line[static_cast<size_t>(i)];
    l.SetColor(Bgr(kEnvelopeRed, kEnvelopeGreen, kEnvelopeBlue));
    l.SetEnds(c.x1, c.y1, c.x2, c.y2);
    l.SetVisible(c.visible);
  }
}

// WBfresh is handed over before ShowWeightLines clears it, so a fresh state affects one drawing
// only.
void Form1WB::DrawWeightLines1() {
  ShowWeightLines(WeightLinesChart(ChartFrame(), TextBOW->Text(), WBfresh));
}

// DrawWeightLines1, CommandGo1Click and CommandClear1Click all put their computed chart on screen
// through here, which keeps the public percentages in step with the drawn markers.
void Form1WB::ShowWeightLines(const CGWeightLines &w) {
  TOWpercMAC = w.TOWpercMAC;
  LDWpercMAC = w.LDWpercMAC;
  ZFWpercMAC = w.ZFWpercMAC;
  auto line = [](Line &l, const ChartLine &c) {
    l.SetEnds(c.x1, c.y1, c.x2, c.y2);
    l.SetVisible(c.visible);
  };
  line(*LineMaxRampW, w.LineMaxRampW);
  line(*LineMaxTOW, w.LineMaxTOW);
  line(*LineMLW, w.LineMLW);
  line(*LineMZW, w.LineMZW);
  line(*LineBOW, w.LineBOW);
  // A label without a width of its own reaches to the frame's right side.
  const int frame_width = FrameCGenv1->Width();
  auto label = [frame_width](Label &l, const ChartLabel &c) {
    l.SetCaption(c.caption);
    // The width left over is never negative: in a frame 5550 wide, a label at 4000 gets 1550 and
    // one at 5600 gets 0. A label without a height of its own keeps its present one, or gets 250
    // if that is zero.
    l.Move(Whole(c.left), Whole(c.top),
           c.width ? Whole(*c.width) : std::max(frame_width - Whole(c.left), 0),
           c.height ? Whole(*c.height) : (l.Height() ? l.Height() : 250));
    l.SetFont({"MS Sans Serif", static_cast<double>(c.font_size), c.bold});
    l.SetVisible(c.visible);
  };
  label(*LabelMRW, w.LabelMRW);
  label(*LabelMTW, w.LabelMTW);
  label(*LabelMLW, w.LabelMLW);
  label(*LabelMZW, w.LabelMZW);
  label(*LabelBOWline, w.LabelBOWline);
  label(*LabelLegend1, w.LabelLegend1);
  label(*LabelLegend2, w.LabelLegend2);
  label(*LabelLegend3, w.LabelLegend3);
  const unsigned long limit_text = w.limit_labels_night_colour ? kWhite : kBlack;
  for (Label *l : {LabelMRW.get(), LabelMTW.get(), LabelMLW.get(), LabelMZW.get()})
    l->SetForeColor(limit_text);
  // Markers are only moved; their size stays as it was built.
  auto place = [](Shape &s, const ChartPlace &p) {
    s.Move(Whole(p.left), Whole(p.top), s.Width(), s.Height());
  };
  place(*Image2, w.Image2);
  place(*Shape1, w.Shape1);
  place(*Shape2, w.Shape2);
  place(*ImageTOWcopy, w.ImageTOWcopy);
  place(*ShapeLDWcopy, w.ShapeLDWcopy);
  place(*ShapeZFWcopy, w.ShapeZFWcopy);
  // Raising these three after everything is placed keeps them in front of lines and labels that
  // cross them.
  for (Shape *s : {Image2.get(), Shape1.get(), Shape2.get()})
    s->Raise();
  WBfresh = false;
}

} // namespace zarn
