/*
 * Checks the positions and captions of the CG chart. EnvelopeChart gives the outline for a frame
 * size; WeightLinesChart gives the limit lines, markers and legend from that frame, the typed BOW
 * text and the weights and CG values in the shared state. Most expected positions come from
 * CGChartScale, which turns %MAC into X and pounds into Y, while fixed numbers anchor the outline
 * itself. State fields must be set before WeightLinesChart is called, as it reads them during the
 * call.
 */
#include "weight_balance/cg_chart.h"

#include <cmath>
#include <gtest/gtest.h>

#include "core/performance_state.h"

namespace zarn {

namespace {

/// The chart as the window parks it after loading: markers at 41 %MAC on the
/// maximum takeoff, landing and zero-fuel weight lines, limits not computed yet.
class CGChart : public ::testing::Test {
protected:
  void SetUp() override {
    ResetState();
    PerformanceState &s = State();
    s.TOWCGPctMAC = s.LDWCGPctMAC = s.ZFWCGPctMAC = 41.0;
    s.TOWLb = s.MaxTakeoffWeightLb;
    s.LDWLb = s.MaxLandingWeightLb;
    s.ZFWLb = s.MaxZeroFuelWeightLb;
  }
  const CGChartFrame design_{}; // 5775 high, 4215 wide
};

} // namespace

TEST_F(CGChart, EnvelopeAtTheDesignSize) {
  const CGEnvelope e = EnvelopeChart(design_);
  // Top edge (Line1) at 35800 lb, bottom (Line3) at 16950 lb, right edge
  // (Line2) at 40 %MAC, flat forward edge (Line5) at 22 %MAC.
  EXPECT_NEAR(e.Line[1].y1, 646, 0.5);
  EXPECT_NEAR(e.Line[1].y2, 646, 0.5);
  // Y grows downwards: 18850 lb less puts the bottom edge 4978 - 646 = 4332 units below the top
  // edge.
  EXPECT_NEAR(e.Line[3].y1, 4978, 0.5);
  EXPECT_NEAR(e.Line[2].x1, 3794, 0.5);
  EXPECT_NEAR(e.Line[2].x2, 3794, 0.5);
  EXPECT_NEAR(e.Line[5].x1, 948, 0.5);
  EXPECT_NEAR(e.Line[5].x2, 948, 0.5);
  // The outline is closed: each line starts where the one before ends.
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    // Lines count from 1, and for i = 6 the index is 6 % 6 + 1 = 1, so the last line is checked
    // against the first.
    const ChartLine &next = e.Line[i % 6 + 1];
    EXPECT_DOUBLE_EQ(e.Line[i].x2, next.x1);
    EXPECT_DOUBLE_EQ(e.Line[i].y2, next.y1);
  }
  // 35800 lb is the weight of the top edge, so this scale agrees with the envelope's own.
  const CGChartScale k(design_, 35800);
  // As the outline is closed, these values also fix the neighbours: Line5 runs from 20000 lb up to
  // 32000 lb, and Line6 from there to 24.53 %MAC on the top edge.
  EXPECT_DOUBLE_EQ(e.Line[1].x1, k.X(24.53));
  EXPECT_DOUBLE_EQ(e.Line[4].x1, k.X(35));
  EXPECT_DOUBLE_EQ(e.Line[4].y2, k.Y(20000));
  EXPECT_DOUBLE_EQ(e.Line[6].y1, k.Y(32000));
}

TEST_F(CGChart, ParkedMarkersAndFreshLegend) {
  // With true as the last argument the legend shows no CG or limits, though the markers are placed
  // as usual.
  const CGWeightLines g = WeightLinesChart(design_, "20000", true);
  const CGChartScale k(design_, 35800);
  EXPECT_NEAR(k.X(41), 3952, 0.5); // just aft of the envelope
  // Left and top are offset from the marker's point on the chart by 220 for the image and 55 for
  // the shapes.
  EXPECT_DOUBLE_EQ(g.Image2.left, k.X(41) - 220);
  EXPECT_DOUBLE_EQ(g.Image2.top, k.Y(35650) - 220);
  EXPECT_DOUBLE_EQ(g.Shape1.left, k.X(41) - 55);
  EXPECT_DOUBLE_EQ(g.Shape1.top, k.Y(30000) - 55);
  EXPECT_DOUBLE_EQ(g.Shape2.top, k.Y(24000) - 55);
  EXPECT_EQ(g.LabelLegend1.caption, "Takoff Weight" + std::string(10, ' ') + " - " + " %MAC");
  EXPECT_EQ(g.LabelLegend2.caption, "Landing Weight" + std::string(7, ' ') + " - " + " %MAC");
  EXPECT_EQ(g.LabelLegend3.caption, "Zero Fuel Weight" + std::string(4, ' ') + " - " + " %MAC");
}

TEST_F(CGChart, LegendBeforeAnyComputationReadsTheParkedValues) {
  const CGWeightLines g = WeightLinesChart(design_, "20000", false);
  // The limits read 0 because SetUp sets only CG values and weights after the reset.
  EXPECT_EQ(g.LabelLegend1.caption, "Takoff Weight        41 %MAC        (0 , 0)");
  EXPECT_EQ(g.LabelLegend2.caption, "Landing Weight      41 %MAC        (0 , 0)");
  EXPECT_EQ(g.LabelLegend3.caption, "Zero Fuel Weight    41 %MAC        (0 , 0)");
}

TEST_F(CGChart, MarkerAtRoundedCGAndUnroundedWeightLimitsRounded) {
  PerformanceState &s = State();
  // 23.66 becomes 23.7 in TOWpercMAC, in the marker's X and in the caption alike.
  s.TOWCGPctMAC = 23.66;
  s.TOWLb = 25140.4;
  // Limits may carry a tiny floating-point residue; rounding to one decimal removes it, so this
  // prints as 22 and 24.53 as 24.5.
  s.TOWFwdLimitPctMAC = 22.000000000000014;
  s.TOWAftLimitPctMAC = 40;
  s.LDWCGPctMAC = 30.04;
  s.LDWFwdLimitPctMAC = 24.530000000000015;
  s.LDWAftLimitPctMAC = 40;
  const CGWeightLines g = WeightLinesChart(design_, "20000", false);
  const CGChartScale k(design_, 35800);
  EXPECT_DOUBLE_EQ(g.TOWpercMAC, 23.7);
  EXPECT_DOUBLE_EQ(g.Image2.left, k.X(23.7) - 220);
  EXPECT_DOUBLE_EQ(g.Image2.top, k.Y(25140.4) - 220);
  EXPECT_EQ(g.LabelLegend1.caption, "Takoff Weight        23.7 %MAC        (22 , 40)");
  // 30.04 rounds to 30.0 and is printed without a decimal.
  EXPECT_EQ(g.LabelLegend2.caption, "Landing Weight      30 %MAC        (24.5 , 40)");
}

TEST_F(CGChart, LimitLinesBOWLineAndLabels) {
  // The text is read as far as it forms a number, so "20100;" gives 20100, and empty text counts
  // as 0.
  const struct {
    const char *name, *bow_text;
    double bow_lb;
    const char *caption;
  } cases[] = {{"typed BOW", "21500", 21500, "BOW (21500 lbs)"},
               {"empty BOW", "", 0, "BOW (0 lbs)"},
               {"BOW with trailing text", "20100;", 20100, "BOW (20100 lbs)"}};
  const CGChartScale k(design_, 35800);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const CGWeightLines g = WeightLinesChart(design_, c.bow_text, false);
    // WeightLinesChart also stores the BOW it read in the state, so each pass replaces the value
    // of the one before.
    EXPECT_EQ(State().BOWLb, c.bow_lb);
    EXPECT_DOUBLE_EQ(g.LineBOW.y1, k.Y(c.bow_lb));
    EXPECT_DOUBLE_EQ(g.LineBOW.y2, k.Y(c.bow_lb));
    EXPECT_EQ(g.LineBOW.x1, 0);
    EXPECT_EQ(g.LineBOW.x2, design_.width);
    EXPECT_EQ(g.LabelBOWline.caption, c.caption);
    EXPECT_DOUBLE_EQ(g.LabelBOWline.top, k.Y(c.bow_lb) + 50);
  }
  const CGWeightLines g = WeightLinesChart(design_, "20000", false);
  EXPECT_FALSE(g.LineMaxRampW.visible);
  EXPECT_FALSE(g.LabelMRW.visible);
  // The hidden label is still given a place, 270 above its line, whereas the takeoff label sits 50
  // below its own.
  EXPECT_DOUBLE_EQ(g.LabelMRW.top, k.Y(35800) - 270);
  EXPECT_DOUBLE_EQ(g.LineMaxTOW.y1, k.Y(35650));
  EXPECT_DOUBLE_EQ(g.LineMLW.y1, k.Y(30000));
  EXPECT_DOUBLE_EQ(g.LineMZW.y1, k.Y(24000));
  EXPECT_EQ(g.LabelMTW.caption, "Max. T.O. Weight");
  EXPECT_EQ(g.LabelMLW.caption, "Max. Land. Weight");
  EXPECT_EQ(g.LabelMZW.caption, "Max. Zero Fuel Weight");
  EXPECT_DOUBLE_EQ(g.LabelMTW.top, k.Y(35650) + 50);
  EXPECT_EQ(g.LabelMZW.width, 1500);
  EXPECT_EQ(g.LabelMZW.height, 400);
  EXPECT_EQ(g.LabelMLW.width, 3000);
  EXPECT_EQ(g.LabelMLW.left, 50);
}

TEST_F(CGChart, LegendStyleFollowsTheSizeCode) {
  // The legend is placed up from the bottom edge: at a height of 5775 the three marker copies have
  // their tops at 5025, 5405 and 5595.
  const double h = design_.height;
  const CGWeightLines small = WeightLinesChart(design_, "0", true); // size code 0, in use
  EXPECT_EQ(small.ImageTOWcopy.top, h - 750);
  EXPECT_EQ(small.ImageTOWcopy.left, -90);
  EXPECT_EQ(small.ShapeLDWcopy.top, h - 370);
  EXPECT_EQ(small.ShapeZFWcopy.top, h - 180);
  // Each label is offset from its own marker copy, 120 below the first but 60 and 50 above the
  // others, so the first lands at 5025 + 120 = 5145.
  EXPECT_EQ(small.LabelLegend1.top, h - 750 + 120);
  EXPECT_EQ(small.LabelLegend2.top, h - 370 - 60);
  EXPECT_EQ(small.LabelLegend3.top, h - 180 - 50);
  EXPECT_EQ(small.LabelLegend1.font_size, 8);
  EXPECT_FALSE(small.LabelLegend1.bold);
  EXPECT_EQ(small.LabelLegend1.height, 250);
  // The size code is read from the state on each call. With 2 the legend moves up, to 900, 460 and
  // 210 from the bottom, and its text becomes larger and bold.
  State().FormSizeMode = 2;
  const CGWeightLines large = WeightLinesChart(design_, "0", true);
  EXPECT_EQ(large.ImageTOWcopy.top, h - 900);
  EXPECT_EQ(large.ShapeZFWcopy.top, h - 210);
  EXPECT_EQ(large.LabelLegend2.top, h - 460 - 60);
  EXPECT_EQ(large.LabelLegend1.font_size, 10);
  EXPECT_TRUE(large.LabelLegend1.bold);
  EXPECT_EQ(large.LabelLegend3.left, 250);
}

TEST_F(CGChart, ResizedFrameRescalesAndAbsurdLoadsStayPlaceable) {
  // The frame of the window in use, 6475 high and 5550 wide.
  const CGChartFrame in_use{6475, 5550};
  const CGEnvelope e = EnvelopeChart(in_use);
  EXPECT_NEAR(e.Line[1].y1, 724.8, 0.05);
  EXPECT_NEAR(e.Line[3].y1, 5581.0, 0.05);
  EXPECT_NEAR(e.Line[5].x1, 1248.8, 0.05);
  // The right edge stays at 0.9 of the width in both frames: about 3794 of 4215, and 4995 of 5550.
  EXPECT_NEAR(e.Line[2].x1, 4995.0, 0.05);
  // So heavy a weight lies far above the frame, which makes its Y hugely negative; the huge
  // negative CG does the same to X.
  State().ZFWLb = 1e30;
  State().LDWCGPctMAC = -1e30;
  const CGWeightLines g = WeightLinesChart(in_use, "99999999999999999999", false);
  // The coordinate is limited first and the marker's offset of 55 taken off afterwards, so the
  // result lies 55 beyond the limit.
  EXPECT_EQ(g.Shape2.top, -kChartCoordLimit - 55);
  EXPECT_EQ(g.Shape1.left, -kChartCoordLimit - 55);
  EXPECT_TRUE(std::isfinite(g.LineBOW.y1));
  // The BOW line has no such offset, so the limit itself is its bound, even for a typed weight of
  // about 1e20 lb.
  EXPECT_GE(g.LineBOW.y1, -kChartCoordLimit);
}

} // namespace zarn
