// Flaps-12 entries on the chart doubles: the two bands each entry reads, the
// interpolation between them, the charts' weight interpolation at the stated
// rows, and the corrections that follow from the value just stored.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"
#include "tests/takeoff_charts/mdl_to_flaps12/chart_doubles.h"

namespace zarn {
namespace {

using test::F12ChartCalls;

void Conditions(double alt_ft, double weight_lb) {
  ResetState();
  test::ClearF12ChartCalls();
  PerformanceState &s = State();
  s.PressAltFt = alt_ft;
  s.OATDegC = 15;
  s.GrossWeightLb = weight_lb;
}

std::vector<double> Bands(const char *chart) {
  std::vector<double> bands;
  for (const auto &c : F12ChartCalls()) {
    EXPECT_EQ(c.chart, chart);
    bands.push_back(c.band_ft);
  }
  return bands;
}

TEST(EntriesF12, V2InterpolatesBetweenTheTwoBands) {
  const struct {
    double alt_ft, weight_lb, v2_kt, lower_band;
  } cases[] = {
      {0, 30000, 144, 0},         {500, 30000, 144.5, 0},     {1000, 30000, 145, 1000},
      {0, 35650, 158, 0},         {0, 34500, 155, 0},         {0, 33500, 152.5, 0},
      {0, 27500, 140, 0},         {0, 21000, 130, 0},         {14000, 35650, 159, 14000},
      {14000, 34500, 155.5, 14000}, {14000, 33500, 156.5, 14000}, {14000, 27500, 138, 14000},
      {14000, 21000, 119, 14000},
      // Above the top band the band above is not held and gives 0: the
      // level-off V2 fades to 0 by 15000 ft, and the takeoff driver holds its
      // altitude at the top band for that reason.
      {14400, 30000, 86.4, 14000}, {15000, 30000, 0, 15000},  {16500, 30000, 0, 16000},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.alt_ft << " ft, " << c.weight_lb << " lb");
    Conditions(c.alt_ft, c.weight_lb);
    State().ChartSlot.fill(-7);
    CalcV2F12();
    EXPECT_NEAR(State().V2Kt, c.v2_kt, 1e-9);
    EXPECT_EQ(State().ChartResult, State().V2Kt);
    EXPECT_EQ(Bands("V2"), (std::vector<double>{c.lower_band, c.lower_band + 1000}));
  }
}

TEST(EntriesF12, VRAtTheStatedWeights) {
  const struct {
    double alt_ft, weight_lb, vr_kt;
  } cases[] = {
      {0, 35650, 143},     {0, 35500, 143},     {0, 33500, 136.5},   {0, 30000, 128},
      {0, 26500, 121},     {0, 21000, 111},     {0, 36000, 143},     {0, 20000, 109},
      {14000, 35650, 145}, {14000, 35500, 145}, {14000, 33500, 140}, {14000, 30000, 131},
      {14000, 26500, 122.5}, {14000, 21000, 105},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.alt_ft << " ft, " << c.weight_lb << " lb");
    Conditions(c.alt_ft, c.weight_lb);
    CalcVRF12();
    EXPECT_NEAR(State().VRKt, c.vr_kt, 1e-9);
    EXPECT_EQ(State().ChartResult, State().VRKt);
    EXPECT_EQ(Bands("VR"), (std::vector<double>{c.alt_ft, c.alt_ft + 1000}));
  }
}

TEST(EntriesF12, V1IsCorrectedFromTheInterpolatedSpeed) {
  // Band 0, 30000 lb: 121 kt. One percent downhill lowers it by the
  // first-stage rate at 121 kt, 1.61682 − 0.000803308270676994 × 121.
  const struct {
    double alt_ft, weight_lb, slope_pct, v1_kt;
  } cases[] = {
      {0, 30000, 0, 121},
      {0, 30000, -1, 121 - (1.61682 - 0.000803308270676994 * 121)},
      {0, 30000, 1, 121 + (1.74926 + 0.00212451127819547 * 121)},
      {14000, 34000, 0, 157},
      {14000, 34500, 0, 149.5}, // lighter row 157 kt over the heavier 142
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.alt_ft << " ft, " << c.weight_lb << " lb, " << c.slope_pct);
    Conditions(c.alt_ft, c.weight_lb);
    State().RunwaySlopePct = c.slope_pct;
    CalcV1F12();
    EXPECT_NEAR(State().V1Kt, c.v1_kt, 1e-9);
    EXPECT_EQ(State().ChartResult, State().V1Kt);
    EXPECT_EQ(Bands("V1"), (std::vector<double>{c.alt_ft, c.alt_ft + 1000}));
  }
}

TEST(EntriesF12, DistanceTakesTheLowChartBelow6000Ft) {
  const struct {
    double alt_ft, weight_lb;
    const char *chart;
    double lower_band, distance_ft;
  } cases[] = {
      {0, 30000, "TOFL Lo", 0, 4574},
      {0, 35500, "TOFL Lo", 0, 6478.075},
      {0, 28500, "TOFL Lo", 0, 4233.5},
      {5999, 30000, "TOFL Lo", 5000, 5938 + 0.999 * (6379 - 5938)},
      {6000, 30000, "TOFL Hi", 6000, 6379},
      {6000, 35500, "TOFL Hi", 6000, 9444.25},
      {14000, 30000, "TOFL Hi", 14000, 11892},
      {14000, 34500, "TOFL Hi", 14000, 14717.5},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.alt_ft << " ft, " << c.weight_lb << " lb");
    Conditions(c.alt_ft, c.weight_lb);
    CalcTOFLF12();
    EXPECT_NEAR(State().TOFLDryFt, c.distance_ft, 1e-9);
    EXPECT_EQ(Bands(c.chart), (std::vector<double>{c.lower_band, c.lower_band + 1000}));
  }
}

TEST(EntriesF12, DistanceIsCorrectedFromTheInterpolatedDistance) {
  // The corrections see the distance the charts gave: the result is the
  // correction of 4574 ft, whatever was in TOFLDryFt or ChartResult before.
  ResetState();
  PerformanceState &s = State();
  s.HeadwindKt = -5;
  s.RunwaySlopePct = 1.5;
  s.EAIOn = 1;
  s.TOFLDryFt = 4574;
  CorrTOFLF12();
  const double expected = s.TOFLDryFt;
  EXPECT_GT(expected, 4574 + 5 * 44.0); // tailwind and uphill lengthen it

  Conditions(0, 30000);
  s.HeadwindKt = -5;
  s.RunwaySlopePct = 1.5;
  s.EAIOn = 1;
  s.TOFLDryFt = 1e6;
  CalcTOFLF12();
  EXPECT_EQ(s.TOFLDryFt, expected);
  EXPECT_EQ(s.ChartResult, expected);
}

} // namespace
} // namespace zarn
