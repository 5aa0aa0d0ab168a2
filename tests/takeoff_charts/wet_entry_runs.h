#pragma once
// Checks every wet-runway takeoff module's entries share: the distance is
// corrected once, after the altitude interpolation, and a chart fault leaves
// the results as they were.
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/chart.h"
#include "core/performance_state.h"

namespace zarn::test {

/// Conditions at 15 degC whose distance the chart doubles give before any
/// correction.
struct InterpolatedDistance {
  double press_alt_ft, weight_lb, wind_kt, slope_pct;
  int eai;
  double interpolated_ft;
};

inline void SetWetEntryConditions(const InterpolatedDistance &c) {
  ResetState();
  PerformanceState &s = State();
  s.PressAltFt = c.press_alt_ft;
  s.OATDegC = 15;
  s.GrossWeightLb = c.weight_lb;
  s.HeadwindKt = c.wind_kt;
  s.RunwaySlopePct = c.slope_pct;
  s.EAIOn = c.eai;
}

/// The bands one altitude makes each entry ask its chart for, in order
/// ("VR 2000", "TOFL Lo 3000").
struct BandsAsked {
  double press_alt_ft;
  std::vector<std::string> vr, v1, distance;
};

/// Each entry asks for the band at or below the altitude first, then the one
/// above; `calls` gives the chart doubles' record since `clear`.
template <class Calls>
void ExpectBandsAsked(void (*vr)(), void (*v1)(), void (*distance)(), void (*clear)(), Calls calls,
                      const std::vector<BandsAsked> &cases) {
  auto asked = [&calls] {
    std::vector<std::string> out;
    for (const auto &c : calls())
      out.push_back(c.chart + " " + std::to_string(static_cast<long>(c.band_ft)));
    return out;
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.press_alt_ft);
    SetWetEntryConditions({c.press_alt_ft, 30000, 0, 0, 0, 0});
    for (auto [entry, want] : {std::pair{vr, &c.vr}, {v1, &c.v1}, {distance, &c.distance}}) {
      clear();
      entry();
      EXPECT_EQ(asked(), *want);
    }
  }
}

/// The entry's distance is its correction applied to the interpolated value.
inline void
ExpectDistanceCorrectedAfterTheInterpolation(void (*entry)(), void (*correction)(),
                                             const std::vector<InterpolatedDistance> &cases) {
  for (const auto &c : cases) {
    SCOPED_TRACE(c.press_alt_ft);
    SetWetEntryConditions(c);
    State().TOFLWetFt = c.interpolated_ft;
    correction();
    const double corrected = State().TOFLWetFt;
    EXPECT_NE(corrected, c.interpolated_ft);
    SetWetEntryConditions(c);
    entry();
    EXPECT_EQ(State().TOFLWetFt, corrected);
    EXPECT_EQ(State().ChartResult, corrected);
  }
}

/// A chart value that is not a number stops an entry before its result is
/// written: at 3000 ft, where every double holds a band it is asked for, the
/// results keep the values they had.
inline void ExpectResultsKeptWhenAChartFaults(void (*vr)(), void (*v1)(), void (*distance)()) {
  ResetState();
  PerformanceState &s = State();
  s.PressAltFt = 3000;
  s.GrossWeightLb = 30000;
  s.OATDegC = std::numeric_limits<double>::quiet_NaN();
  s.VRKt = 1;
  s.V1Kt = 2;
  s.TOFLWetFt = 3;
  EXPECT_THROW(vr(), ChartArithmeticFault);
  EXPECT_THROW(v1(), ChartArithmeticFault);
  EXPECT_THROW(distance(), ChartArithmeticFault);
  EXPECT_EQ(s.VRKt, 1);
  EXPECT_EQ(s.V1Kt, 2);
  EXPECT_EQ(s.TOFLWetFt, 3);
}

/// The chart block is left holding the slots of the last band a chart held:
/// the upper band at 13500 ft, band 14000 at 14000 ft, where band 15000 is
/// not held.
inline void ExpectLastHeldBandLeftInTheChartBlock(void (*vr)(), void (*vr_chart)(double),
                                                  void (*v1)(), void (*v1_chart)(double),
                                                  void (*distance)(),
                                                  void (*upper_distance_chart)(double)) {
  const struct {
    void (*calc)();
    void (*chart)(double);
    double press_alt_ft;
  } cases[] = {
      {vr, vr_chart, 13500},
      {vr, vr_chart, 14000},
      {v1, v1_chart, 13500},
      {v1, v1_chart, 14000},
      {distance, upper_distance_chart, 13500},
      {distance, upper_distance_chart, 14000},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.press_alt_ft);
    SetWetEntryConditions({0, 30000, 0, 0, 0, 0});
    c.chart(14000);
    const auto upper = State().ChartSlot;
    SetWetEntryConditions({c.press_alt_ft, 30000, 0, 0, 0, 0});
    State().ChartSlot.fill(-7);
    c.calc();
    EXPECT_EQ(State().ChartSlot, upper);
  }
}

} // namespace zarn::test
