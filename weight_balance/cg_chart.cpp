#include "weight_balance/cg_chart.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/performance_state.h"

namespace zarn {

namespace {

/// Lowest weight of the envelope (lb); the frame's height spans it to the
/// maximum ramp weight in three quarters.
constexpr double kEnvelopeFloorLb = 16950;

double Held(double v) {
  if (!(v > -kChartCoordLimit)) // also a value that is not a number
    return -kChartCoordLimit;
  return std::min(v, kChartCoordLimit);
}

} // namespace

CGChartScale::CGChartScale(const CGChartFrame &frame, double max_ramp)
    : c(0.75 * frame.height / (max_ramp - kEnvelopeFloorLb)), d(0.6 * frame.width / 16),
      height(frame.height), width(frame.width), max_ramp_weight_lb(max_ramp) {}

double CGChartScale::Y(double weight_lb) const {
  return Held((max_ramp_weight_lb + 300) * c + 0.1 * height - c * weight_lb);
}

double CGChartScale::X(double pct_mac) const { return Held(0.9 * width - 40 * d + d * pct_mac); }

CGEnvelope EnvelopeChart(const CGChartFrame &frame) {
  const CGChartScale k(frame, State().MaxRampWeightLb);
  struct Corner {
    double pct, lb;
  };
  // The envelope's corners, in drawing order; the last joins the first.
  const Corner corner[] = {{24.53, 35800}, {40, 35800}, {40, 16950},
                           {35, 16950},    {22, 20000}, {22, 32000}};
  CGEnvelope e;
  for (int i = 0; i < 6; ++i) {
    const Corner &from = corner[i];
    const Corner &to = corner[(i + 1) % 6];
    e.Line[i + 1] = {k.X(from.pct), k.Y(from.lb), k.X(to.pct), k.Y(to.lb), true};
  }
  return e;
}

namespace {

ChartLine Across(const CGChartScale &k, double weight_lb) {
  const double y = k.Y(weight_lb);
  return {0, y, k.width, y, true};
}

ChartLabel LimitLabel(const char *caption, double top, std::optional<double> width,
                      std::optional<double> height = std::nullopt) {
  return {caption, 50, top, width, height, 8, true, true};
}

/// A legend name followed by its blanks.
std::string Padded(const char *name, int blanks) {
  return name + std::string(static_cast<std::size_t>(blanks), ' ');
}

/// "<name>" CG " %MAC" "        (" forward limit " , " aft limit ")", the
/// limits rounded to 0.1 %MAC.
std::string LegendText(const std::string &name, double cg, double fwd, double aft) {
  return name + NumberText(cg) + " %MAC" + "        (" + NumberText(R1(fwd)) + " , " +
         NumberText(R1(aft)) + ")";
}

/// The legend's symbols and its three lines: the small style at the size codes
/// 0, 1, 10 and 11 (the one in use), the large style otherwise.
void PlaceLegend(CGWeightLines &g, double h, int form_size_mode, bool wb_fresh) {
  const bool small =
      form_size_mode == 0 || form_size_mode == 1 || form_size_mode == 10 || form_size_mode == 11;
  g.ImageTOWcopy = {-90, h - (small ? 750 : 900)};
  g.ShapeLDWcopy = {90, h - (small ? 370 : 460)};
  g.ShapeZFWcopy = {90, h - (small ? 180 : 210)};
  const ChartLabel style{"",     250, 0, std::nullopt, small ? 250.0 : 270.0, small ? 8 : 10,
                         !small, true};
  g.LabelLegend1 = g.LabelLegend2 = g.LabelLegend3 = style;
  g.LabelLegend1.top = g.ImageTOWcopy.top + 120;
  g.LabelLegend2.top = g.ShapeLDWcopy.top - 60;
  g.LabelLegend3.top = g.ShapeZFWcopy.top - 50;

  const PerformanceState &s = State();
  if (wb_fresh) {
    g.LabelLegend1.caption = Padded("Takoff Weight", 10) + " - " + " %MAC";
    g.LabelLegend2.caption = Padded("Landing Weight", 7) + " - " + " %MAC";
    g.LabelLegend3.caption = Padded("Zero Fuel Weight", 4) + " - " + " %MAC";
    return;
  }
  g.LabelLegend1.caption = LegendText(Padded("Takoff Weight", 8), g.TOWpercMAC, s.TOWFwdLimitPctMAC,
                                      s.TOWAftLimitPctMAC);
  g.LabelLegend2.caption = LegendText(Padded("Landing Weight", 6), g.LDWpercMAC,
                                      s.LDWFwdLimitPctMAC, s.LDWAftLimitPctMAC);
  g.LabelLegend3.caption = LegendText(Padded("Zero Fuel Weight", 4), g.ZFWpercMAC,
                                      s.ZFWFwdLimitPctMAC, s.ZFWAftLimitPctMAC);
}

} // namespace

CGWeightLines WeightLinesChart(const CGChartFrame &frame, std::string_view bow_text,
                               bool wb_fresh) {
  PerformanceState &s = State();
  CGWeightLines g;
  g.TOWpercMAC = R1(s.TOWCGPctMAC);
  g.LDWpercMAC = R1(s.LDWCGPctMAC);
  g.ZFWpercMAC = R1(s.ZFWCGPctMAC);
  const CGChartScale k(frame, s.MaxRampWeightLb);

  g.LineMaxRampW = Across(k, s.MaxRampWeightLb);
  g.LineMaxTOW = Across(k, s.MaxTakeoffWeightLb);
  g.LineMLW = Across(k, s.MaxLandingWeightLb);
  g.LineMZW = Across(k, s.MaxZeroFuelWeightLb);
  s.BOWLb = BoxNumber(bow_text);
  g.LineBOW = Across(k, s.BOWLb);

  // The maximum-ramp-weight line and its label are never shown.
  g.LineMaxRampW.visible = false;
  g.LabelMRW = LimitLabel("Max. Ramp Weight", g.LineMaxRampW.y1 - 270, 3000);
  g.LabelMRW.visible = false;
  g.LabelMTW = LimitLabel("Max. T.O. Weight", g.LineMaxTOW.y1 + 50, 3000);
  g.LabelMLW = LimitLabel("Max. Land. Weight", g.LineMLW.y1 + 50, 3000);
  g.LabelMZW = LimitLabel("Max. Zero Fuel Weight", g.LineMZW.y1 + 50, 1500, 400);
  g.LabelBOWline = LimitLabel("", g.LineBOW.y1 + 50, std::nullopt); // keeps its design width
  g.LabelBOWline.caption = "BOW (" + NumberText(s.BOWLb) + " lbs)";
  g.limit_labels_night_colour = s.NightView;

  // Markers: at the rounded CG and the unrounded weight, centred.
  g.Image2 = {k.X(g.TOWpercMAC) - 220, k.Y(s.TOWLb) - 220};
  g.Shape1 = {k.X(g.LDWpercMAC) - 55, k.Y(s.LDWLb) - 55};
  g.Shape2 = {k.X(g.ZFWpercMAC) - 55, k.Y(s.ZFWLb) - 55};

  PlaceLegend(g, frame.height, s.FormSizeMode, wb_fresh);
  return g;
}

} // namespace zarn
