#pragma once
// Checks that every flaps-0 contaminated entry module with a chart pair per
// quantity (compacted snow, wet ice) shares, run on the doubles of its six
// charts with the real corrections and Vmcg: the bands asked for, the chart
// chosen, the altitude interpolation at reckoned values, continuity at
// 6000 ft, the fraction's arithmetic to the last bit and the second pass that
// the distance's correction runs.
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contaminated_takeoff/contaminated_corrections.h"
#include "core/performance_state.h"
#include "tests/support/telling_rows_chart.h"

namespace zarn::test {

/// One runway condition's flaps-0 entries and the call log of its chart doubles.
struct Flaps0Entries {
  int runway_condition;
  void (*vr)();
  void (*v1)();
  void (*tofl)();
  ChartCallLog &(*calls)();

  /// This runway condition, flaps 0, 15 degC, level runway, no wind: the
  /// first correction pass changes nothing. The call log is cleared.
  void Set(double press_alt_ft, double weight_lb) const {
    ResetState();
    PerformanceState &s = State();
    s.RunwayCondition = runway_condition;
    s.FlapIndex = 0;
    s.PressAltFt = press_alt_ft;
    s.OATDegC = 15;
    s.GrossWeightLb = weight_lb;
    calls().Clear();
  }

  /// The calls logged, as "TOFL Lo 5000", "V1 Hi 6000", …
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const auto &c : calls().Calls())
      out.push_back(c.chart + " " + std::to_string(static_cast<long>(c.band_ft)));
    return out;
  }
};

/// The three figures at one pressure altitude, reckoned by hand from the rows.
struct EntryFigures {
  const char *name;
  double press_alt_ft;
  double tofl, v1, vr;
};

/// Each entry leaves its figure in its result and in ChartResult; the
/// distance's correction evaluates V1 afresh and leaves it behind.
inline void ExpectEntryFigures(const Flaps0Entries &e, double weight_lb,
                               std::span<const EntryFigures> cases) {
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    e.Set(c.press_alt_ft, weight_lb);
    PerformanceState &s = State();
    e.vr();
    EXPECT_NEAR(s.ContamVRKt, c.vr, 1e-9);
    EXPECT_EQ(s.ChartResult, s.ContamVRKt);
    e.v1();
    EXPECT_NEAR(s.ContamV1Kt, c.v1, 1e-9);
    EXPECT_EQ(s.ChartResult, s.ContamV1Kt);
    s.ContamV1Kt = -1;
    e.tofl();
    EXPECT_NEAR(s.TOFLContamFt, c.tofl, 1e-9);
    EXPECT_NEAR(s.ContamV1Kt, c.v1, 1e-9);
  }
}

/// Just below 6000 ft (the low chart's bands 5000 and 6000) each figure runs
/// into the one at 6000 ft (the high chart's band 6000).
inline void ExpectContinuousAt6000Ft(const Flaps0Entries &e) {
  for (double w : {35650.0, 30000.0, 25500.0, 21000.0}) {
    SCOPED_TRACE(w);
    const struct {
      void (*entry)();
      double PerformanceState::*result;
    } entries[] = {{e.tofl, &PerformanceState::TOFLContamFt},
                   {e.v1, &PerformanceState::ContamV1Kt},
                   {e.vr, &PerformanceState::ContamVRKt}};
    for (const auto &x : entries) {
      e.Set(6000, w);
      x.entry();
      const double at_6000 = State().*x.result;
      e.Set(5999.999, w);
      x.entry();
      EXPECT_NEAR(State().*x.result, at_6000, 0.01);
    }
  }
}

/// F = ((P - B) + 1000) / 1000 with B = A + 1000, then R1 + (R2 - R1) x F:
/// `entry` at `press_alt_ft` in band 0, whose rows at the weight are `r0` and
/// `r1000`, gives that to the last bit. The altitude is one at which the
/// fraction taken as (P - A) / 1000 ends in another last bit.
inline void ExpectTheFractionFromTheUpperBand(const Flaps0Entries &e, void (*entry)(),
                                              double PerformanceState::*result,
                                              double press_alt_ft, double weight_lb, double r0,
                                              double r1000) {
  const double p = press_alt_ft;
  const double want = r0 + (r1000 - r0) * (((p - 1000) + 1000) / 1000);
  ASSERT_NE(want, r0 + (r1000 - r0) * (p / 1000));
  e.Set(p, weight_lb);
  entry();
  EXPECT_EQ(State().*result, want);
}

/// The two bands come from one chart, chosen once by the altitude, the lower
/// band first; the distance's correction then asks the V1 pair the same.
inline void ExpectOneChartAskedLowerBandFirst(const Flaps0Entries &e) {
  const struct {
    double press_alt_ft;
    const char *lo_band, *hi_band, *chart;
  } cases[] = {
      {0, "0", "1000", "Lo"},
      {2999.5, "2000", "3000", "Lo"},
      // the low chart serves band 6000 too
      {5999.99, "5000", "6000", "Lo"},
      {6000, "6000", "7000", "Hi"},
      {9999, "9000", "10000", "Hi"},
      {10500, "10000", "11000", "Hi"},
      {14000, "14000", "15000", "Hi"},
  };
  using Texts = std::vector<std::string>;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.press_alt_ft);
    const std::string lo = std::string(" ") + c.chart + " " + c.lo_band;
    const std::string hi = std::string(" ") + c.chart + " " + c.hi_band;
    e.Set(c.press_alt_ft, 30000);
    e.vr();
    EXPECT_EQ(e.Calls(), (Texts{"VR" + lo, "VR" + hi}));
    e.Set(c.press_alt_ft, 30000);
    e.v1();
    EXPECT_EQ(e.Calls(), (Texts{"V1" + lo, "V1" + hi}));
    e.Set(c.press_alt_ft, 30000);
    e.tofl();
    EXPECT_EQ(e.Calls(), (Texts{"TOFL" + lo, "TOFL" + hi, "V1" + lo, "V1" + hi}));
  }
}

/// A distance case of ExpectTheConditionsSecondPass: the rows at its weight.
struct SecondPassCase {
  double weight_lb, chart_ft, v1;
  bool second_pass;
};

namespace detail {
inline SecondPassRecord last_pass;
inline void Record(const SecondPassRecord &r) { last_pass = r; }
} // namespace detail

/// With a tailwind of 5 kt on a 0.5 % uphill runway at `press_alt_ft`, so that
/// each pass tells: the distance shown is the correction of the chart's
/// distance; the second pass runs when V1 lies below Vmcg + 5, and it is this
/// condition's (`own_pass`), not another's (`other_pass`).
inline void ExpectTheConditionsSecondPass(const Flaps0Entries &e, double press_alt_ft,
                                          std::span<const SecondPassCase> cases,
                                          void (*own_pass)(), void (*other_pass)()) {
  ObserveSecondPass(detail::Record);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.weight_lb);
    e.Set(press_alt_ft, c.weight_lb);
    PerformanceState &s = State();
    s.HeadwindKt = -5;
    s.RunwaySlopePct = 0.5;
    s.ContamV1Kt = 9999; // a V1 left from before
    e.tofl();
    const SecondPassRecord pass = detail::last_pass;
    const double shown = s.TOFLContamFt;
    EXPECT_EQ(s.ContamV1Kt, c.v1);
    EXPECT_EQ(pass.ran, c.second_pass);
    EXPECT_EQ(pass.ran, s.VmcgKt + 5 > s.ContamV1Kt);
    EXPECT_GT(pass.before_ft, c.chart_ft + 5 * 90);
    s.TOFLContamFt = c.chart_ft;
    CorrTOFLCntam();
    EXPECT_EQ(s.TOFLContamFt, shown);
    if (!c.second_pass) {
      EXPECT_EQ(shown, pass.before_ft);
      continue;
    }
    s.TOFLContamFt = pass.before_ft;
    own_pass();
    EXPECT_EQ(s.TOFLContamFt, shown);
    s.TOFLContamFt = pass.before_ft;
    other_pass();
    EXPECT_NE(s.TOFLContamFt, shown);
  }
  ObserveSecondPass(nullptr);
}

} // namespace zarn::test
