// Flaps-20 dry entries on the chart doubles (the charts' 15 degC telling
// rows): the bands asked for, the chart chosen, the altitude interpolation,
// the weight rows, and the correction applied after it.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/chart.h"
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"
#include "tests/takeoff_charts/mdl_to_flaps20/chart_doubles.h"

namespace zarn {
namespace {

using test::ClearF20ChartCalls;
using test::F20ChartCalls;

/// No wind, anti-ice off: only the slope given acts.
void Set(double press_alt_ft, double weight_lb, double slope_pct = 0) {
  ResetState();
  PerformanceState &s = State();
  s.PressAltFt = press_alt_ft;
  s.OATDegC = 15;
  s.GrossWeightLb = weight_lb;
  s.RunwaySlopePct = slope_pct;
  ClearF20ChartCalls();
}

std::vector<std::string> Calls() {
  std::vector<std::string> out;
  for (const auto &c : F20ChartCalls())
    out.push_back(c.chart + " " + std::to_string(static_cast<long>(c.band_ft)));
  return out;
}

struct Entry {
  const char *name;
  void (*calc)();
  double PerformanceState::*result;
};
const Entry kV2{"V2", CalcV2F20, &PerformanceState::V2Kt};
const Entry kVR{"VR", CalcVRF20, &PerformanceState::VRKt};
const Entry kV1{"V1", CalcV1F20, &PerformanceState::V1Kt};
const Entry kTOFL{"TOFL", CalcTOFLF20, &PerformanceState::TOFLDryFt};

double RunEntry(const Entry &e) {
  e.calc();
  EXPECT_EQ(State().ChartResult, State().*e.result);
  return State().*e.result;
}

// The doubles hold only the bands whose rows the charts state, so a band
// between them gives 0 like any band not held.
TEST(F20Entries, InterpolateTheTwoBandsAroundThePressureAltitude) {
  const struct {
    const char *name;
    const Entry &entry;
    double press_alt_ft, weight_lb, want;
  } cases[] = {
      {"sea level: bands 0 and 1000, ratio 0", kV2, 0, 30000, 139},
      {"sea level", kVR, 0, 30000, 127},
      {"sea level", kV1, 0, 30000, 119},
      {"sea level", kTOFL, 0, 30000, 4498},
      {"on a band: that band's value", kV2, 5000, 30000, 137},
      {"on a band: low chart", kTOFL, 3000, 30000, 4994},
      {"on 6000 ft: the high chart's band 6000", kTOFL, 6000, 30000, 6001},
      {"13500 ft: the mean of bands 13000 and 14000", kV2, 13500, 35450, 152.5},
      {"13500 ft: the mean of the high chart's bands", kTOFL, 13500, 30000, 9736.5},
      {"14000 ft: band 15000 is not held but weighs 0", kV2, 14000, 30000, 137},
      {"14000 ft", kVR, 14000, 30000, 126},
      {"14000 ft", kV1, 14000, 30000, 129},
      {"14000 ft", kTOFL, 14000, 30000, 9536},
      {"14500 ft: half of band 14000, band 15000 gives 0", kV2, 14500, 30000, 68.5},
      {"15000 ft: no band held", kV2, 15000, 30000, 0},
      {"5500 ft: low chart, band 6000 above a band not held", kTOFL, 5500, 30000, 3000.5},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.entry.name << ", " << c.name);
    Set(c.press_alt_ft, c.weight_lb);
    EXPECT_EQ(RunEntry(c.entry), c.want);
  }
}

TEST(F20Entries, AskTheLowerBandFirstThenTheBandAbove) {
  const struct {
    double press_alt_ft;
    const char *lower, *upper, *distance_chart;
  } cases[] = {
      {0, " 0", " 1000", "TOFL Lo"},
      {2500, " 2000", " 3000", "TOFL Lo"},
      // the chart is chosen once, by the altitude: the low chart asks for 6000 too
      {5999, " 5000", " 6000", "TOFL Lo"},
      {6000, " 6000", " 7000", "TOFL Hi"},
      {14000, " 14000", " 15000", "TOFL Hi"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.press_alt_ft);
    for (const Entry *e : {&kV2, &kVR, &kV1}) {
      Set(c.press_alt_ft, 30000);
      e->calc();
      const std::string chart = e->name;
      EXPECT_EQ(Calls(), (std::vector<std::string>{chart + c.lower, chart + c.upper}));
    }
    Set(c.press_alt_ft, 30000);
    CalcTOFLF20();
    const std::string chart = c.distance_chart;
    EXPECT_EQ(Calls(), (std::vector<std::string>{chart + c.lower, chart + c.upper}));
  }
}

TEST(F20Entries, ReadTheWeightRowsOfTheBand) {
  const struct {
    const char *name;
    const Entry &entry;
    double press_alt_ft, weight_lb, want;
  } cases[] = {
      {"between two rows", kV2, 0, 30500, 140},
      {"above the heaviest row: slots 0 and 1 are equal", kV2, 0, 35800, 151},
      {"halfway between the two heaviest rows", kV2, 14000, 35550, 154.5},
      {"the heaviest pair's line produced", kV2, 14000, 35800, 155.75},
      {"between the 35450 and 35000 lb rows", kV1, 0, 35225, 134},
      {"a step of 13 kt between the heaviest rows", kV1, 14000, 35550, 148.5},
      {"between two rows", kTOFL, 0, 30500, 4614},
      {"the heaviest pair's line produced", kTOFL, 0, 35800, 6222.667},
      {"the lightest row", kTOFL, 0, 21000, 3688},
      {"high chart, band 6000", kTOFL, 6000, 34500, 8287.5},
      // The off-chart mark of the heavy rows is interpolated like any value.
      {"halfway from an off-chart row", kTOFL, 14000, 33500, (999999.0 + 10405) / 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.entry.name << ", " << c.name);
    Set(c.press_alt_ft, c.weight_lb);
    EXPECT_NEAR(RunEntry(c.entry), c.want, 1e-9);
  }
}

TEST(F20Entries, DistanceIsContinuousAt6000Ft) {
  for (double w : {35650.0, 30000.0, 25500.0, 21000.0}) {
    SCOPED_TRACE(w);
    Set(6000, w);
    CalcTOFLF20();
    const double at_6000 = State().TOFLDryFt;
    Set(5999.999, w); // on the low chart
    CalcTOFLF20();
    // The doubles do not hold band 5000, so 1 ft below 6000 the low chart's
    // band 6000 weighs 0.999999.
    EXPECT_NEAR(State().TOFLDryFt, at_6000, at_6000 * 2e-6);
  }
}

// The ratio is taken from the upper band, ((H - (A + 1000)) + 1000) / 1000,
// and scales the difference of the two answers; the altitude is one where
// RA + (RB - RA) * (H - A) / 1000 differs in the last bit.
TEST(F20Entries, TakeTheRatioFromTheUpperBand) {
  const struct {
    const Entry &entry;
    void (*chart)(double);
    double weight_lb;
  } cases[] = {{kV2, ChartV2F20, 35300}, {kTOFL, ChartTOFLF20Hi, 30000}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.entry.name);
    Set(13000, c.weight_lb);
    c.chart(13000);
    const double ra = State().ChartResult;
    c.chart(14000);
    const double rb = State().ChartResult;
    double h = 13000, want = 0;
    do {
      h += 0.01;
      want = ra + (rb - ra) * (((h - 14000) + 1000) / 1000);
    } while (want == ra + (rb - ra) * (h - 13000) / 1000 && h < 14000);
    ASSERT_LT(h, 14000);
    Set(h, c.weight_lb);
    EXPECT_EQ(RunEntry(c.entry), want);
  }
}

// V1 and the distance come out of their entries corrected, from the
// interpolated value: 119 kt and 4498 ft at sea level and 30000 lb.
TEST(F20Entries, V1AndDistanceAreCorrectedAfterTheInterpolation) {
  for (double slope : {-2.0, -1.0, 0.5, 2.0}) {
    SCOPED_TRACE(slope);
    Set(0, 30000, slope);
    State().V1Kt = 119;
    CorrV1SlopeF20();
    const double v1 = State().V1Kt;
    ASSERT_NE(v1, 119);
    Set(0, 30000, slope);
    EXPECT_EQ(RunEntry(kV1), v1);
  }
  for (double wind : {-10.0, 10.0}) {
    SCOPED_TRACE(wind);
    Set(3000, 30000, 1);
    PerformanceState &s = State();
    s.HeadwindKt = wind;
    s.EAIOn = 1;
    s.TOFLDryFt = 4994;
    CorrTOFLF20();
    const double tofl = s.TOFLDryFt;
    s.TOFLDryFt = 0;
    ClearF20ChartCalls();
    EXPECT_EQ(RunEntry(kTOFL), tofl);
  }
}

} // namespace
} // namespace zarn
