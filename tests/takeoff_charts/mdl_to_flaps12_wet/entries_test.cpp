// Flaps-12 wet entries on the chart doubles (the charts' stated rows at
// 15 degC): the bands asked for, the chart chosen, the altitude
// interpolation, and the correction applied after it.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/chart.h"
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12_wet/mdl_to_flaps12_wet.h"
#include "tests/takeoff_charts/mdl_to_flaps12_wet/wet_chart_doubles.h"
#include "tests/takeoff_charts/wet_entry_runs.h"

namespace zarn {
namespace {

using test::ClearWetF12ChartCalls;
using test::WetF12ChartCalls;

/// Level runway, no wind, anti-ice off: no correction acts.
void Set(double press_alt_ft, double weight_lb, double slope_pct = 0) {
  test::SetWetEntryConditions({press_alt_ft, weight_lb, 0, slope_pct, 0, 0});
  ClearWetF12ChartCalls();
}

TEST(WetEntriesF12, AskTheLowerBandFirstThenTheBandAbove) {
  test::ExpectBandsAsked(
      CalcVRWetF12, CalcV1WetF12, CalcTOFLWetF12, ClearWetF12ChartCalls, WetF12ChartCalls,
      {
          {0, {"VR 0", "VR 1000"}, {"V1 0", "V1 1000"}, {"TOFL Lo 0", "TOFL Lo 1000"}},
          {2500, {"VR 2000", "VR 3000"}, {"V1 2000", "V1 3000"}, {"TOFL Lo 2000", "TOFL Lo 3000"}},
          // the chart is chosen once, by the altitude: the low chart asks for 6000 too
          {5999, {"VR 5000", "VR 6000"}, {"V1 5000", "V1 6000"}, {"TOFL Lo 5000", "TOFL Lo 6000"}},
          {6000, {"VR 6000", "VR 7000"}, {"V1 6000", "V1 7000"}, {"TOFL Hi 6000", "TOFL Hi 7000"}},
          {14000,
           {"VR 14000", "VR 15000"},
           {"V1 14000", "V1 15000"},
           {"TOFL Hi 14000", "TOFL Hi 15000"}},
      });
}

// The figures the charts state for the entries, before any correction.
TEST(WetEntriesF12, GiveTheStatedFigures) {
  const struct {
    const char *name;
    void (*calc)();
    const double *result;
    double press_alt_ft, weight_lb, want;
  } cases[] = {
      {"VR, 2500 ft: the mean of 143 (2000 ft) and 144 kt (3000 ft)", CalcVRWetF12, &State().VRKt,
       2500, 35650, 143.5},
      {"VR, 12500 ft, 35650 lb: 152 and 145 kt", CalcVRWetF12, &State().VRKt, 12500, 35650, 148.5},
      {"VR, 12500 ft, midway to 35450 lb", CalcVRWetF12, &State().VRKt, 12500, 35550, 146.75},
      {"VR, 12500 ft, 35450 lb", CalcVRWetF12, &State().VRKt, 12500, 35450, 145},
      {"VR, 14000 ft, 35650 lb: band 15000 weighs 0", CalcVRWetF12, &State().VRKt, 14000, 35650,
       145},
      {"VR, 14000 ft, 33000 lb", CalcVRWetF12, &State().VRKt, 14000, 33000, 146},
      {"VR, 14000 ft, 21000 lb", CalcVRWetF12, &State().VRKt, 14000, 21000, 105},
      {"VR, sea level, 35650 lb", CalcVRWetF12, &State().VRKt, 0, 35650, 143},
      {"VR, sea level, 21000 lb", CalcVRWetF12, &State().VRKt, 0, 21000, 111},
      {"V1, sea level, 35650 lb", CalcV1WetF12, &State().V1Kt, 0, 35650, 130},
      {"V1, sea level, 21000 lb", CalcV1WetF12, &State().V1Kt, 0, 21000, 111},
      {"V1, 14000 ft: the band-14000 value", CalcV1WetF12, &State().V1Kt, 14000, 35000, 144},
      {"V1, 13500 ft: the mean of 142 and 144 kt", CalcV1WetF12, &State().V1Kt, 13500, 35000, 143},
      {"distance, sea level, 35650 lb", CalcTOFLWetF12, &State().TOFLWetFt, 0, 35650, 6982},
      {"distance, sea level, 21000 lb", CalcTOFLWetF12, &State().TOFLWetFt, 0, 21000, 4673},
      {"distance, sea level, 30500 lb: between 5395 and 5337 ft", CalcTOFLWetF12,
       &State().TOFLWetFt, 0, 30500, 5366},
      {"distance, 6500 ft: 10217 and 10885 ft", CalcTOFLWetF12, &State().TOFLWetFt, 6500, 35650,
       10551},
      {"distance, 3000 ft: that band, the band above asked too", CalcTOFLWetF12, &State().TOFLWetFt,
       3000, 33000, 6629},
      {"distance, 14000 ft: the band-14000 value", CalcTOFLWetF12, &State().TOFLWetFt, 14000, 35650,
       14540},
      {"distance, 14000 ft, 34000 lb: longer than the heaviest row", CalcTOFLWetF12,
       &State().TOFLWetFt, 14000, 34000, 16787},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Set(c.press_alt_ft, c.weight_lb);
    c.calc();
    EXPECT_EQ(*c.result, c.want);
    EXPECT_EQ(State().ChartResult, c.want);
  }
}

TEST(WetEntriesF12, LeaveTheLastHeldBandInTheChartBlock) {
  test::ExpectLastHeldBandLeftInTheChartBlock(CalcVRWetF12, ChartVRWetF12, CalcV1WetF12,
                                              ChartV1WetF12, CalcTOFLWetF12, ChartTOFLWetF12Hi);
}

// The ratio is taken from the upper band, ((H - (A + 1000)) + 1000) / 1000,
// and scales the difference of the two answers. The case found is one where
// RA + (RB - RA) * (H - A) / 1000 differs in the last bit; the entries keep
// the first form.
TEST(WetEntriesF12, TakeTheRatioFromTheUpperBand) {
  const struct {
    const char *entry;
    void (*calc)();
    void (*chart)(double);
    const double *result;
    double from_ft, weight_lb;
  } cases[] = {
      {"VR", CalcVRWetF12, ChartVRWetF12, &State().VRKt, 12000, 35650},
      {"V1", CalcV1WetF12, ChartV1WetF12, &State().V1Kt, 13000, 35650},
      {"distance, high chart", CalcTOFLWetF12, ChartTOFLWetF12Hi, &State().TOFLWetFt, 6000, 35650},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.entry);
    Set(c.from_ft, c.weight_lb);
    c.chart(c.from_ft);
    const double ra = State().ChartResult;
    c.chart(c.from_ft + 1000);
    const double rb = State().ChartResult;
    double h = c.from_ft, want = 0;
    for (int k = 1; k < 10000; ++k) {
      h = c.from_ft + k * 0.1;
      want = ra + (rb - ra) * (((h - (c.from_ft + 1000)) + 1000) / 1000);
      if (want != ra + (rb - ra) * (h - c.from_ft) / 1000)
        break;
    }
    ASSERT_NE(want, ra + (rb - ra) * (h - c.from_ft) / 1000);
    Set(h, c.weight_lb);
    c.calc();
    EXPECT_EQ(*c.result, want);
  }
}

// V1 comes out of the entry slope-corrected; VR is not corrected.
TEST(WetEntriesF12, V1IsCorrectedForTheRunwaySlope) {
  // 14000 ft, 35000 lb: 144 kt on the chart; the corrected speeds are the
  // correction's own.
  for (double slope : {-2.0, -1.5, -1.0, -0.5, 0.0, 0.5, 1.0, 1.5, 2.0}) {
    SCOPED_TRACE(slope);
    ResetState();
    State().V1Kt = 144;
    State().RunwaySlopePct = slope;
    CorrV1SlopeWetF12();
    const double corrected = State().V1Kt;
    Set(14000, 35000, slope);
    CalcV1WetF12();
    EXPECT_EQ(State().V1Kt, corrected);
    EXPECT_EQ(State().ChartResult, corrected);
    if (slope != 0) {
      EXPECT_NE(corrected, 144);
    }
  }
  Set(14000, 35000, 2);
  CalcVRWetF12();
  EXPECT_EQ(State().VRKt, 144);
}

// The distance comes out of the entry with every correction applied to the
// interpolated value.
TEST(WetEntriesF12, DistanceIsCorrectedAfterTheInterpolation) {
  test::ExpectDistanceCorrectedAfterTheInterpolation(CalcTOFLWetF12, CorrTOFLWetF12,
                                                     {
                                                         {6500, 35650, 10, 1.5, 1, 10551},
                                                         {0, 30500, -10, -2, 1, 5366},
                                                         {14000, 34000, 20, 2, 0, 16787},
                                                     });
}

TEST(WetEntriesF12, KeepTheirResultWhenAChartFaults) {
  test::ExpectResultsKeptWhenAChartFaults(CalcVRWetF12, CalcV1WetF12, CalcTOFLWetF12);
}

} // namespace
} // namespace zarn
