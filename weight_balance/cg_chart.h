#pragma once
// The CG-envelope chart of the weight-and-balance window as coordinates:
// weight upward, CG in %MAC to the right, in twips inside the chart frame
// FrameCGenv1. The window only moves its lines, markers and labels there.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zarn {

/// Size of the chart frame FrameCGenv1 in twips (its design size by default).
struct CGChartFrame {
  double height = 5775;
  double width = 4215;
};

/// The chart's scale, recomputed from the frame at every drawing:
/// c = 0.75 H / (MaxRampWeightLb − 16950) twips per lb, y(W) = (MaxRampWeightLb
/// + 300) c + 0.1 H − c W; d = 0.6 Wd / 16 twips per %MAC, x(P) = 0.9 Wd − 40 d
/// + d P. Coordinates are held within ±kChartCoordLimit, so an absurd loading
/// puts its marker far outside the frame, never at a number a window cannot place.
struct CGChartScale {
  CGChartScale(const CGChartFrame &frame, double max_ramp_weight_lb);
  double Y(double weight_lb) const;
  double X(double pct_mac) const;
  double c, d;
  double height, width, max_ramp_weight_lb;
};
inline constexpr double kChartCoordLimit = 1.0e6;

/// A line from (x1, y1) to (x2, y2), twips in the frame.
struct ChartLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool visible = true;
};

/// A label: caption, place, size (none: keep the design size), font.
struct ChartLabel {
  std::string caption;
  double left = 0, top = 0;
  std::optional<double> width, height;
  int font_size = 8;
  bool bold = false;
  bool visible = true;
};

/// The top-left corner of a marker, picture or shape.
struct ChartPlace {
  double left = 0, top = 0;
};

/// Colour of the six envelope lines (62, 1, 116), border width 1; the
/// design's decoration lines Line7..Line31 are hidden.
inline constexpr int kEnvelopeRed = 62, kEnvelopeGreen = 1, kEnvelopeBlue = 116;

/// Line1..Line6 of the envelope in [1]..[6] ([0] unused): the fixed corners
/// (24.53, 35800), (40, 35800), (40, 16950), (35, 16950), (22, 20000), (22, 32000)
/// in (%MAC, lb).
struct CGEnvelope {
  std::array<ChartLine, 7> Line;
};

/// The envelope (DrawEnvelop1).
CGEnvelope EnvelopeChart(const CGChartFrame &frame);

/// The weight lines, markers and legend (DrawWeightLines1). Member names are
/// those of the frame's controls.
struct CGWeightLines {
  /// The takeoff, landing and zero-fuel CGs rounded to 0.1 %MAC, where the
  /// markers stand and the legend reads.
  double TOWpercMAC = 0, LDWpercMAC = 0, ZFWpercMAC = 0;
  ChartLine LineMaxRampW, LineMaxTOW, LineMLW, LineMZW, LineBOW; ///< dotted, across the frame
  ChartLabel LabelMRW, LabelMTW, LabelMLW, LabelMZW, LabelBOWline;
  /// LabelMRW..LabelMZW take the highlight-text colour (night scheme) in
  /// place of black.
  bool limit_labels_night_colour = false;
  ChartPlace Image2, Shape1, Shape2;                   ///< takeoff, landing, zero-fuel markers
  ChartPlace ImageTOWcopy, ShapeLDWcopy, ShapeZFWcopy; ///< legend symbols
  ChartLabel LabelLegend1, LabelLegend2, LabelLegend3; ///< takeoff, landing, zero fuel
};

/// Reads the maximum weights, TOWLb, LDWLb, ZFWLb, their CGs and limits,
/// NightView and FormSizeMode from the shared state. Sets BOWLb to the
/// numeric prefix of `bow_text` (the text of TextBOW; empty gives 0). With
/// `wb_fresh` the legend shows " - " in place of its values. The window sets
/// WBfresh False after drawing.
CGWeightLines WeightLinesChart(const CGChartFrame &frame, std::string_view bow_text, bool wb_fresh);

} // namespace zarn
