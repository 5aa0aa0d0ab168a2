// Flaps-0 wet entries on the chart doubles (the charts' 15 degC telling rows):
// the bands asked for, the chart chosen, the altitude interpolation, and the
// correction applied after it.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/chart.h"
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00_wet/mdl_to_flaps00_wet.h"
#include "tests/takeoff_charts/mdl_to_flaps00_wet/wet_chart_doubles.h"
#include "tests/takeoff_charts/wet_entry_runs.h"

namespace zarn {
namespace {

using test::ClearWetChartCalls;
using test::WetChartCalls;

/// Level runway, no wind, anti-ice off: no correction acts.
void Set(double press_alt_ft, double weight_lb, double slope_pct = 0) {
  ResetState();
  PerformanceState &s = State();
  s.PressAltFt = press_alt_ft;
  s.OATDegC = 15;
  s.GrossWeightLb = weight_lb;
  s.RunwaySlopePct = slope_pct;
  ClearWetChartCalls();
}

std::vector<std::string> Calls() {
  std::vector<std::string> out;
  for (const auto &c : WetChartCalls())
    out.push_back(c.chart + " " + std::to_string(static_cast<long>(c.band_ft)));
  return out;
}

// At 30000 lb (slot 7) the rows give VR 136 (bands 0 and 1000), 137 (3000),
// 138 (5000, 6000), 141 (13000, 14000); V1 117 (0), 116 (1000), 118 (3000),
// 122 (5000), 124 (6000), 136 (13000), 138 (14000); wet distance 5540 (0),
// 5638 (1000), 6252 (3000), 7299 (5000), 7837 (6000, both charts),
// 13882 (13000), 14931 ft (14000). No band below 0 or above 14000 is held.
TEST(WetEntries, InterpolateTheTwoBandsAroundThePressureAltitude) {
  const struct {
    const char *name;
    double press_alt_ft;
    double vr, v1, tofl;
  } cases[] = {
      {"sea level: bands 0 and 1000, ratio 0", 0, 136, 117, 5540},
      {"500 ft: the mean of bands 0 and 1000", 500, 136, 116.5, 5589},
      {"on a band (3000 ft): that band's value", 3000, 137, 118, 6252},
      {"5500 ft: low chart, bands 5000 and 6000", 5500, 138, 123, 7568},
      {"6000 ft: high chart, bands 6000 and 7000, ratio 0", 6000, 138, 124, 7837},
      {"13500 ft: the mean of bands 13000 and 14000", 13500, 141, 137, 14406.5},
      {"14000 ft: band 15000 is not held but weighs 0", 14000, 141, 138, 14931},
      {"14500 ft: half of band 14000, band 15000 gives 0", 14500, 70.5, 69, 7465.5},
      {"-500 ft: band -1000 gives 0, half of band 0", -500, 68, 58.5, 2770},
      {"-1500 ft: no band held", -1500, 0, 0, 0},
      {"15000 ft: no band held", 15000, 0, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Set(c.press_alt_ft, 30000);
    CalcVRWetF00();
    EXPECT_EQ(State().VRKt, c.vr);
    EXPECT_EQ(State().ChartResult, c.vr);
    CalcV1WetF00();
    EXPECT_EQ(State().V1Kt, c.v1);
    EXPECT_EQ(State().ChartResult, c.v1);
    CalcTOFLWetF00();
    EXPECT_EQ(State().TOFLWetFt, c.tofl);
    EXPECT_EQ(State().ChartResult, c.tofl);
  }
}

TEST(WetEntries, AskTheLowerBandFirstThenTheBandAbove) {
  const struct {
    double press_alt_ft;
    std::vector<std::string> vr, v1, tofl;
  } cases[] = {
      {0, {"VR 0", "VR 1000"}, {"V1 0", "V1 1000"}, {"TOFL Lo 0", "TOFL Lo 1000"}},
      {2999.5, {"VR 2000", "VR 3000"}, {"V1 2000", "V1 3000"}, {"TOFL Lo 2000", "TOFL Lo 3000"}},
      // the chart is chosen once, by the altitude: the low chart asks for 6000 too
      {5999.99, {"VR 5000", "VR 6000"}, {"V1 5000", "V1 6000"}, {"TOFL Lo 5000", "TOFL Lo 6000"}},
      {6000, {"VR 6000", "VR 7000"}, {"V1 6000", "V1 7000"}, {"TOFL Hi 6000", "TOFL Hi 7000"}},
      {14000,
       {"VR 14000", "VR 15000"},
       {"V1 14000", "V1 15000"},
       {"TOFL Hi 14000", "TOFL Hi 15000"}},
      {-0.5, {"VR -1000", "VR 0"}, {"V1 -1000", "V1 0"}, {"TOFL Lo -1000", "TOFL Lo 0"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.press_alt_ft);
    Set(c.press_alt_ft, 30000);
    CalcVRWetF00();
    EXPECT_EQ(Calls(), c.vr);
    ClearWetChartCalls();
    CalcV1WetF00();
    EXPECT_EQ(Calls(), c.v1);
    ClearWetChartCalls();
    CalcTOFLWetF00();
    EXPECT_EQ(Calls(), c.tofl);
  }
}

TEST(WetEntries, ReadTheWeightRowsOfTheBand) {
  // V1, band 0: 34500 lb lies halfway between 138 and 134 kt; the wet
  // distance, band 6000: 30500 lb halfway between 8434 and 7837 ft.
  Set(0, 34500);
  CalcV1WetF00();
  EXPECT_EQ(State().V1Kt, 136);
  Set(6000, 30500);
  CalcTOFLWetF00();
  EXPECT_EQ(State().TOFLWetFt, 8135.5);
  // Band 14000: the 34000-lb row is shorter than the 33000-lb row.
  Set(14000, 34000);
  CalcTOFLWetF00();
  EXPECT_EQ(State().TOFLWetFt, 16166);
  Set(14000, 33000);
  CalcTOFLWetF00();
  EXPECT_EQ(State().TOFLWetFt, 17674);
}

TEST(WetEntries, DistanceIsContinuousAt6000Ft) {
  for (double w : {35650.0, 30000.0, 25500.0, 21000.0}) {
    SCOPED_TRACE(w);
    Set(6000, w);
    CalcTOFLWetF00();
    const double at_6000 = State().TOFLWetFt;
    Set(5999.999, w);
    CalcTOFLWetF00();
    EXPECT_NEAR(State().TOFLWetFt, at_6000, 0.001);
  }
}

// The ratio is taken from the upper band, ((H - (A + 1000)) + 1000) / 1000,
// and scales the difference of the two answers. Each case is one where
// RA + (RB - RA) * (H - A) / 1000 differs in the last bit; the entries keep
// the first form.
TEST(WetEntries, TakeTheRatioFromTheUpperBand) {
  const struct {
    const char *entry;
    void (*calc)();
    void (*chart)(double);
    const double *result;
    double press_alt_ft, weight_lb;
  } cases[] = {
      {"VR", CalcVRWetF00, ChartVRWetF00, &State().VRKt, 12810, 30300},
      {"V1", CalcV1WetF00, ChartV1WetF00, &State().V1Kt, 12700, 30300},
      {"distance, low chart", CalcTOFLWetF00, ChartTOFLWetF00Lo, &State().TOFLWetFt, 3260.8, 30000},
      {"distance, high chart", CalcTOFLWetF00, ChartTOFLWetF00Hi, &State().TOFLWetFt, 6508.5,
       30000},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.entry);
    Set(c.press_alt_ft, c.weight_lb);
    const double a = std::floor(c.press_alt_ft / 1000) * 1000;
    c.chart(a);
    const double ra = State().ChartResult;
    c.chart(a + 1000);
    const double rb = State().ChartResult;
    const double want = ra + (rb - ra) * (((c.press_alt_ft - (a + 1000)) + 1000) / 1000);
    ASSERT_NE(want, ra + (rb - ra) * (c.press_alt_ft - a) / 1000);
    c.calc();
    EXPECT_EQ(*c.result, want);
  }
}

// V1 comes out of the entry slope-corrected: the interpolated V1 is 120 kt at
// 4000 ft and 30000 lb, 140 kt at 6000 ft and 34000 lb, 150 kt at 10000 ft and
// 35000 lb; the corrected speeds are the slope correction's own.
TEST(WetEntries, V1IsCorrectedForTheRunwaySlope) {
  const struct {
    double press_alt_ft, weight_lb, slope_pct, v1;
  } cases[] = {
      {4000, 30000, -0.5, 118.046705}, {4000, 30000, -1, 116.093409},
      {4000, 30000, -2, 113.965258},   {4000, 30000, 0, 120},
      {4000, 30000, 0.5, 122.249053},  {4000, 30000, 1, 124.498107},
      {4000, 30000, 2, 132.499976},    {6000, 34000, 2, 150.594605},
      {10000, 35000, -2, 143.8289},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.press_alt_ft << " ft, " << c.slope_pct << " %");
    Set(c.press_alt_ft, c.weight_lb, c.slope_pct);
    CalcV1WetF00();
    EXPECT_NEAR(State().V1Kt, c.v1, 1e-6);
    EXPECT_EQ(State().ChartResult, State().V1Kt);
  }
}

// The distance comes out of the entry with every correction applied to the
// interpolated value.
TEST(WetEntries, DistanceIsCorrectedAfterTheInterpolation) {
  test::ExpectDistanceCorrectedAfterTheInterpolation(CalcTOFLWetF00, CorrTOFLWetF00,
                                                     {
                                                         {500, 30000, 10, 0, 0, 5589},
                                                         {5500, 30000, -5, -1.5, 1, 7568},
                                                         {13500, 30000, 20, 2, 0, 14406.5},
                                                         {6000, 30500, -10, 0.5, 1, 8135.5},
                                                     });
}

TEST(WetEntries, KeepTheirResultWhenAChartFaults) {
  test::ExpectResultsKeptWhenAChartFaults(CalcVRWetF00, CalcV1WetF00, CalcTOFLWetF00);
}

} // namespace
} // namespace zarn
