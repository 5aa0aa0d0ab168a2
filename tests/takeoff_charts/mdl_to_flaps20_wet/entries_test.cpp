// Flaps-20 wet entries on the chart doubles (the charts' stated rows at
// 15 degC): the bands asked for, the chart chosen, the altitude
// interpolation with its fraction taken first, the off-chart marks carried
// through, and the correction applied after it.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/chart.h"
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20_wet/mdl_to_flaps20_wet.h"
#include "tests/takeoff_charts/mdl_to_flaps20_wet/wet_chart_doubles.h"
#include "tests/takeoff_charts/wet_entry_runs.h"

namespace zarn {
namespace {

using test::ClearWetF20ChartCalls;
using test::WetF20ChartCalls;

/// Level runway, no wind, anti-ice off: no correction acts.
void Set(double press_alt_ft, double weight_lb, double slope_pct = 0) {
  test::SetWetEntryConditions({press_alt_ft, weight_lb, 0, slope_pct, 0, 0});
  ClearWetF20ChartCalls();
}

TEST(WetEntriesF20, AskTheLowerBandFirstThenTheBandAbove) {
  test::ExpectBandsAsked(
      CalcVRWetF20, CalcV1WetF20, CalcTOFLWetF20, ClearWetF20ChartCalls, WetF20ChartCalls,
      {
          {0, {"VR 0", "VR 1000"}, {"V1 0", "V1 1000"}, {"TOFL Lo 0", "TOFL Lo 1000"}},
          {2500.7,
           {"VR 2000", "VR 3000"},
           {"V1 2000", "V1 3000"},
           {"TOFL Lo 2000", "TOFL Lo 3000"}},
          {5999, {"VR 5000", "VR 6000"}, {"V1 5000", "V1 6000"}, {"TOFL Lo 5000", "TOFL Lo 6000"}},
          {6000, {"VR 6000", "VR 7000"}, {"V1 6000", "V1 7000"}, {"TOFL Hi 6000", "TOFL Hi 7000"}},
          {14000,
           {"VR 14000", "VR 15000"},
           {"V1 14000", "V1 15000"},
           {"TOFL Hi 14000", "TOFL Hi 15000"}},
      });
}

// The entries' figures at 15 degC with no correction acting, where the cells
// they read are stated (speeds to 0.1 kt, distances to 1 ft but for the
// exact half feet).
TEST(WetEntriesF20, GiveTheStatedFigures) {
  const struct {
    const char *name;
    double press_alt_ft, weight_lb;
    double vr, v1, tofl; // NAN: the chart cells it reads are not stated
  } cases[] = {
      {"sea level, 35650 lb", 0, 35650, 139, 126, 6658},
      {"sea level, 21000 lb", 0, 21000, 112, 112, 4720},
      {"5999 ft, 35650 lb: the lower chart's bands 5000 and 6000", 5999, 35650, 140, NAN, 9660},
      {"6000 ft, 35650 lb: the upper chart", 6000, 35650, 140, 135, 9661},
      {"9000 ft, 27000 lb", 9000, 27000, 117, 102, 6373},
      {"12500 ft, 35650 lb: halfway to the marks", 12500, 35650, 5069.5, 5064.5, 505907},
      {"12500 ft, 35000 lb", 12500, 35000, NAN, NAN, 505694.5},
      {"12000 ft, 35650 lb", 12000, 35650, 140, 130, 11815},
      {"13500 ft, 34000 lb: halfway between 136 kt and V1's 0", 13500, 34000, NAN, 68, NAN},
      {"14000 ft, 30000 lb", 14000, 30000, 126, 121, 10438},
      {"14000 ft, 35650 lb: the marks", 14000, 35650, 9999, 9999, 999999},
      {"14000 ft, 21000 lb", 14000, 21000, 103, NAN, NAN},
      {"14000 ft, 33000 lb", 14000, 33000, 134, 123, 11377},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Set(c.press_alt_ft, c.weight_lb);
    PerformanceState &s = State();
    CalcVRWetF20();
    if (!std::isnan(c.vr)) {
      EXPECT_NEAR(s.VRKt, c.vr, 0.05);
    }
    CalcV1WetF20();
    if (!std::isnan(c.v1)) {
      EXPECT_NEAR(s.V1Kt, c.v1, 0.05);
    }
    CalcTOFLWetF20();
    if (!std::isnan(c.tofl)) {
      EXPECT_NEAR(s.TOFLWetFt, c.tofl, c.tofl == std::floor(c.tofl) ? 0.5 : 1e-9);
    }
  }
}

TEST(WetEntriesF20, LeaveTheLastHeldBandInTheChartBlock) {
  test::ExpectLastHeldBandLeftInTheChartBlock(CalcVRWetF20, ChartVRWetF20, CalcV1WetF20,
                                              ChartV1WetF20, CalcTOFLWetF20, ChartTOFLWetF20Hi);
}

// The chart values the marks give between rows: the weight interpolation
// takes the mark like any other row.
TEST(WetEntriesF20, CarryTheMarksThroughTheWeightInterpolation) {
  const struct {
    const char *name;
    void (*chart)(double);
    double band_ft, weight_lb, want;
  } cases[] = {
      {"VR, band 13000, 34500 lb", ChartVRWetF20, 13000, 34500, 5067.5},
      {"VR, band 13000, 35000 lb", ChartVRWetF20, 13000, 35000, 9999},
      {"VR, band 14000, 33500 lb", ChartVRWetF20, 14000, 33500, 5066.5},
      {"VR, band 14000, 34000 lb", ChartVRWetF20, 14000, 34000, 9999},
      {"V1, band 13000, 34500 lb", ChartV1WetF20, 13000, 34500, 5067.5},
      {"V1, band 14000, 33500 lb", ChartV1WetF20, 14000, 33500, 61.5},
      {"V1, band 14000, 34000 lb: the 0", ChartV1WetF20, 14000, 34000, 0},
      {"V1, band 14000, 34500 lb", ChartV1WetF20, 14000, 34500, 4999.5},
      {"distance, band 13000, 34000 lb", ChartTOFLWetF20Hi, 13000, 34000, 11435},
      {"distance, band 13000, 34500 lb", ChartTOFLWetF20Hi, 13000, 34500, 505717},
      {"distance, band 14000, 33500 lb", ChartTOFLWetF20Hi, 14000, 33500, 505688},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Set(0, c.weight_lb);
    c.chart(c.band_ft);
    EXPECT_EQ(State().ChartResult, c.want);
  }
}

// The fraction is taken first, f = (H - A) / 1000, and scales the difference
// of the two answers. Each search finds an altitude where another order of
// the same sum differs in the last bit: the fraction from the upper band
// (which differs only below 500 ft) and the product taken before the
// division.
TEST(WetEntriesF20, TakeTheFractionFirst) {
  const struct {
    const char *entry;
    void (*calc)();
    void (*chart)(double);
    const double *result;
    double from_ft, weight_lb;
  } cases[] = {
      {"VR", CalcVRWetF20, ChartVRWetF20, &State().VRKt, 0, 35650},
      {"V1", CalcV1WetF20, ChartV1WetF20, &State().V1Kt, 0, 35650},
      {"distance, lower chart", CalcTOFLWetF20, ChartTOFLWetF20Lo, &State().TOFLWetFt, 0, 35650},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.entry);
    Set(c.from_ft, c.weight_lb);
    c.chart(c.from_ft);
    const double ra = State().ChartResult;
    c.chart(c.from_ft + 1000);
    const double rb = State().ChartResult;
    const auto fraction_first = [&](double h) { return ra + (rb - ra) * ((h - c.from_ft) / 1000); };
    const auto from_upper = [&](double h) {
      return ra + (((h - (c.from_ft + 1000)) + 1000) / 1000) * (rb - ra);
    };
    const auto product_first = [&](double h) { return ra + (rb - ra) * (h - c.from_ft) / 1000; };
    for (const std::function<double(double)> &other :
         {std::function<double(double)>(from_upper),
          std::function<double(double)>(product_first)}) {
      double h = c.from_ft;
      for (int k = 1; k < 5000 && fraction_first(h) == other(h); ++k)
        h = c.from_ft + k * 0.1;
      ASSERT_NE(fraction_first(h), other(h));
      Set(h, c.weight_lb);
      c.calc();
      EXPECT_EQ(*c.result, fraction_first(h));
    }
  }
}

// V1 comes out of the entry slope-corrected; VR is not corrected.
TEST(WetEntriesF20, V1IsCorrectedForTheRunwaySlope) {
  // 6000 ft, 35650 lb: 135 kt on the chart; the corrected speeds are the
  // correction's own.
  for (double slope : {-2.0, -1.5, -1.0, -0.5, 0.0, 0.5, 1.0, 1.5, 2.0}) {
    SCOPED_TRACE(slope);
    ResetState();
    State().V1Kt = 135;
    State().RunwaySlopePct = slope;
    CorrV1SlopeWetF20();
    const double corrected = State().V1Kt;
    Set(6000, 35650, slope);
    CalcV1WetF20();
    EXPECT_EQ(State().V1Kt, corrected);
    EXPECT_EQ(State().ChartResult, corrected);
    if (slope != 0) {
      EXPECT_NE(corrected, 135);
    }
  }
  Set(6000, 35650, 2);
  CalcVRWetF20();
  EXPECT_EQ(State().VRKt, 140);
}

TEST(WetEntriesF20, DistanceIsCorrectedAfterTheInterpolation) {
  test::ExpectDistanceCorrectedAfterTheInterpolation(CalcTOFLWetF20, CorrTOFLWetF20,
                                                     {
                                                         {0, 35650, 10, 1.5, 1, 6658},
                                                         {9000, 27000, -10, -2, 1, 6373},
                                                         {12500, 35650, 20, 2, 0, 505907},
                                                     });
}

TEST(WetEntriesF20, KeepTheirResultWhenAChartFaults) {
  test::ExpectResultsKeptWhenAChartFaults(CalcVRWetF20, CalcV1WetF20, CalcTOFLWetF20);
}

} // namespace
} // namespace zarn
