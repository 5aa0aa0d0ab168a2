// Flaps-0 compacted-snow entries on the chart doubles (the charts' 15 degC
// rows), with the real corrections and Vmcg: the bands asked for, the chart
// chosen, the altitude interpolation, its arithmetic to the last bit, the fade
// to 0 above 10000 ft and the V1 that the distance leaves behind.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contaminated_takeoff/contaminated_corrections.h"
#include "contaminated_takeoff/contaminated_entries.h"
#include "core/performance_state.h"
#include "tests/contaminated_takeoff/compacted_snow_f00/compacted_snow_chart_doubles.h"

namespace zarn {
namespace {

using test::CompactedSnowChartCalls;

/// Compacted snow, flaps 0, 15 degC, level runway, no wind: the first
/// correction pass changes nothing.
void Set(double press_alt_ft, double weight_lb) {
  ResetState();
  PerformanceState &s = State();
  s.RunwayCondition = 3;
  s.FlapIndex = 0;
  s.PressAltFt = press_alt_ft;
  s.OATDegC = 15;
  s.GrossWeightLb = weight_lb;
  CompactedSnowChartCalls().Clear();
}

/// The calls logged, as "TOFL Lo 5000", "V1 Hi 6000", …
std::vector<std::string> Calls() {
  std::vector<std::string> out;
  for (const auto &c : CompactedSnowChartCalls().Calls())
    out.push_back(c.chart + " " + std::to_string(static_cast<long>(c.band_ft)));
  return out;
}

// At 30000 lb (slot 7) the rows give the distance 5960 (band 0), 6376 (1000),
// 6856 (2000), 7376 (3000), 8568 (5000), 9225 (6000, both charts), 9968
// (7000), 12589 ft (10000); V1 122, 124, 125, 127, 130, 132, 133, 136; VR 137,
// 137, 138, 138, 139, 140, 140, 141. No band above 10000 ft is held.
TEST(CompactedSnowEntries, InterpolateTheTwoBandsAroundThePressureAltitude) {
  const struct {
    const char *name;
    double press_alt_ft;
    double tofl, v1, vr;
  } cases[] = {
      {"sea level: band 0", 0, 5960, 122, 137},
      {"2250 ft: a quarter of the way from band 2000 to 3000", 2250, 6986, 125.5, 138},
      {"5500 ft: the mean of the low chart's bands 5000 and 6000", 5500, 8896.5, 131, 139.5},
      {"5999.5 ft: the low chart's band 6000 almost", 5999.5, 9224.6715, 131.999, 139.9995},
      {"6000 ft: the high chart's band 6000", 6000, 9225, 132, 140},
      {"6500 ft: the mean of bands 6000 and 7000", 6500, 9596.5, 132.5, 140},
      {"10000 ft: band 10000, band 11000 weighs 0", 10000, 12589, 136, 141},
      {"10500 ft: half of band 10000", 10500, 6294.5, 68, 70.5},
      {"11000 ft: no band held", 11000, 0, 0, 0},
      {"14000 ft: no band held", 14000, 0, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Set(c.press_alt_ft, 30000);
    PerformanceState &s = State();
    CalcVRCntam3F00();
    EXPECT_NEAR(s.ContamVRKt, c.vr, 1e-9);
    EXPECT_EQ(s.ChartResult, s.ContamVRKt);
    CalcV1Cntam3F00();
    EXPECT_NEAR(s.ContamV1Kt, c.v1, 1e-9);
    EXPECT_EQ(s.ChartResult, s.ContamV1Kt);
    s.ContamV1Kt = -1; // the distance's correction evaluates V1 afresh
    CalcTOFLCntam3F00();
    EXPECT_NEAR(s.TOFLContamFt, c.tofl, 1e-9);
    EXPECT_NEAR(s.ContamV1Kt, c.v1, 1e-9);
  }
}

TEST(CompactedSnowEntries, AreContinuousAt6000Ft) {
  for (double w : {35650.0, 30000.0, 25500.0, 21000.0}) {
    SCOPED_TRACE(w);
    const struct {
      void (*entry)();
      double PerformanceState::*result;
    } entries[] = {{CalcTOFLCntam3F00, &PerformanceState::TOFLContamFt},
                   {CalcV1Cntam3F00, &PerformanceState::ContamV1Kt},
                   {CalcVRCntam3F00, &PerformanceState::ContamVRKt}};
    for (const auto &e : entries) {
      Set(6000, w);
      e.entry();
      const double at_6000 = State().*e.result;
      Set(5999.999, w);
      e.entry();
      EXPECT_NEAR(State().*e.result, at_6000, 0.01);
    }
  }
}

// F = ((P - B) + 1000) / 1000 with B = A + 1000, then R1 + (R2 - R1) x F: in
// band 0 the subtraction P - 1000 rounds, so the fraction taken as (P - A) /
// 1000, or the product taken before the division, ends in another last bit.
TEST(CompactedSnowEntries, TakeTheFractionFromTheUpperBand) {
  const double p = 222.9554;
  const double f = ((p - 1000) + 1000) / 1000;
  const double v1 = 122 + (124 - 122) * f; // band 0 and 1000 at 30000 lb
  ASSERT_NE(v1, 122 + (124 - 122) * (p / 1000));
  ASSERT_NE(v1, 122 + (124 - 122) * p / 1000);
  Set(p, 30000);
  CalcV1Cntam3F00();
  EXPECT_EQ(State().ContamV1Kt, v1);

  const double q = 119.4761;
  const double g = ((q - 1000) + 1000) / 1000;
  const double tofl = 5960 + (6376 - 5960) * g;
  ASSERT_NE(tofl, 5960 + (6376 - 5960) * (q / 1000));
  Set(q, 30000);
  CalcTOFLCntam3F00();
  EXPECT_EQ(State().TOFLContamFt, tofl);
}

TEST(CompactedSnowEntries, AskTheLowerBandFirstThenTheBandAboveOfOneChart) {
  const struct {
    double press_alt_ft;
    const char *lo_band, *hi_band, *chart;
  } cases[] = {
      {0, "0", "1000", "Lo"},
      {2999.5, "2000", "3000", "Lo"},
      // the chart is chosen once, by the altitude: the low chart serves band 6000 too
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
    Set(c.press_alt_ft, 30000);
    CalcVRCntam3F00();
    EXPECT_EQ(Calls(), (Texts{"VR" + lo, "VR" + hi}));
    Set(c.press_alt_ft, 30000);
    CalcV1Cntam3F00();
    EXPECT_EQ(Calls(), (Texts{"V1" + lo, "V1" + hi}));
    // The distance entry, then its correction's V1.
    Set(c.press_alt_ft, 30000);
    CalcTOFLCntam3F00();
    EXPECT_EQ(Calls(), (Texts{"TOFL" + lo, "TOFL" + hi, "V1" + lo, "V1" + hi}));
  }
}

SecondPassRecord last_pass;
void Record(const SecondPassRecord &r) { last_pass = r; }

// 2000 ft, 25000 lb (slot 12): 5143 ft, V1 110 kt, below Vmcg + 5 there, so
// the compacted-snow second pass runs on the first pass's distance; at 30000
// lb (6856 ft) V1 125 kt stands and the first pass gives the distance. A
// tailwind of 5 kt on a 0.5 % uphill runway, so that each pass tells.
TEST(CompactedSnowEntries, CorrectTheDistanceWithTheSnowSecondPassBelowVmcgPlus5) {
  const struct {
    double weight_lb, chart_ft, v1;
    bool second_pass;
  } cases[] = {{25000, 5143, 110, true}, {30000, 6856, 125, false}};
  ObserveSecondPass(Record);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.weight_lb);
    Set(2000, c.weight_lb);
    PerformanceState &s = State();
    s.HeadwindKt = -5;
    s.RunwaySlopePct = 0.5;
    s.ContamV1Kt = 9999; // a V1 left from before
    CalcTOFLCntam3F00();
    const SecondPassRecord pass = last_pass;
    const double shown = s.TOFLContamFt;
    EXPECT_EQ(s.ContamV1Kt, c.v1);
    EXPECT_EQ(pass.ran, c.second_pass);
    EXPECT_EQ(pass.ran, s.VmcgKt + 5 > s.ContamV1Kt);
    EXPECT_GT(pass.before_ft, c.chart_ft + 5 * 90);
    // The same as the correction of the chart's distance.
    s.TOFLContamFt = c.chart_ft;
    CorrTOFLCntam();
    EXPECT_EQ(s.TOFLContamFt, shown);
    if (!c.second_pass) {
      EXPECT_EQ(shown, pass.before_ft);
      continue;
    }
    // The second pass is the compacted-snow one, not the slush group's.
    s.TOFLContamFt = pass.before_ft;
    CorrTOFLVmcgCntam3();
    EXPECT_EQ(s.TOFLContamFt, shown);
    s.TOFLContamFt = pass.before_ft;
    CorrTOFLVmcgCntam2();
    EXPECT_NE(s.TOFLContamFt, shown);
  }
  ObserveSecondPass(nullptr);
}

} // namespace
} // namespace zarn
