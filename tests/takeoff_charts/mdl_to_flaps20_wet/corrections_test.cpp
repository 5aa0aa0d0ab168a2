// Flaps-20 wet corrections: the slope correction of V1 and the wind, slope
// and anti-ice steps of the distance, at the figures the data state, with the
// rates read where the tables step.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20_wet/flaps20_wet_internal.h"
#include "takeoff_charts/mdl_to_flaps20_wet/mdl_to_flaps20_wet.h"
#include "tests/takeoff_charts/correction_runs.h"

namespace zarn {
namespace {

using R = WetV1SlopeRate;
using F = WetDistanceFn;

// Slope is in percent, negative downhill. Downhill lowers V1 and uphill raises it over the speeds
// tabled below: 120 kt becomes 116.95 kt at -1 % and 124.07 kt at 1 %.
double CorrectedV1(double v1_kt, double slope_pct) {
  return test::RunV1Correction(CorrV1SlopeWetF20, v1_kt, slope_pct);
}

// Positive wind is a headwind and shortens the distance, negative is a tailwind and lengthens it.
// An eai of 1 applies the anti-ice step; 0 and 2 leave the distance as it is.
double CorrectedDistance(double distance_ft, double wind_kt, double slope_pct, int eai) {
  return test::RunDistanceCorrection(CorrTOFLWetF20, &PerformanceState::TOFLWetFt, distance_ft,
                                     wind_kt, slope_pct, eai);
}

double Rate(R r, double v) { return V1SlopeRateWetF20At(r, v); }
// The slope functions give a rate, 0 where the correction starts, but AntiIce gives the corrected
// distance itself: 4999.5 in, 4999.5 out.
double Fn(F f, double d) { return ToflCorrectionWetF20At(f, d); }
/// The piece just below a breakpoint, at the breakpoint.
double Below(double x) { return std::nextafter(x, -std::numeric_limits<double>::infinity()); }

TEST(WetV1SlopeCorrectionF20, GivesTheStatedFigures) {
  // Same order as the columns of out. Each side has two slopes within the first percent and two at
  // or past it, so both rates are exercised: from 120 kt uphill, 1 % adds 4.07 kt, and the second
  // percent adds 5.64 kt more, giving 129.71.
  const double slopes[8] = {-2, -1.5, -1, -0.5, 0.5, 1, 1.5, 2};
  const struct {
    double v1_kt;
    double out[8]; // kt, to 0.01
  } rows[] = {
      {85, {82.55, 82.97, 83.39, 84.19, 85.60, 86.21, 88.30, 90.39}},
      {100, {96.77, 97.50, 98.24, 99.12, 100.84, 101.69, 103.67, 105.66}},
      {120, {114.65, 115.80, 116.95, 118.48, 122.03, 124.07, 126.89, 129.71}},
      {135, {128.56, 130.18, 131.80, 133.40, 136.75, 138.50, 141.81, 145.13}},
      {150, {145.50, 146.50, 147.49, 148.75, 151.46, 152.93, 156.90, 160.88}},
  };
  for (const auto &r : rows)
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE(testing::Message() << r.v1_kt << " kt, " << slopes[i] << " %");
      // Half of the last stated decimal, so a result passes if it rounds to the figure.
      EXPECT_NEAR(CorrectedV1(r.v1_kt, slopes[i]), r.out[i], 0.005);
    }
  EXPECT_EQ(CorrectedV1(120, 0), 120);
  // The off-chart mark stays a very large speed.
  EXPECT_NEAR(CorrectedV1(9999, -1), 10447.2, 0.05);
}

TEST(WetV1SlopeCorrectionF20, RatesArePositiveFrom74To172Kt) {
  // A positive rate is what makes downhill lower V1 and uphill raise it. That does not hold at
  // every input: the 9999 mark comes out higher, not lower, at -1 %.
  for (double v = 74; v <= 172; v += 0.01) {
    SCOPED_TRACE(v);
    for (R r : {R::DownFirst, R::DownBeyond, R::UpFirst, R::UpBeyond})
      EXPECT_GT(Rate(r, v), 0);
  }
}

TEST(WetV1SlopeCorrectionF20, NeighbouringPiecesMeetWithin0_0001KtPerPercent) {
  const struct {
    R rate;
    std::vector<double> bp;
  } tables[] = {
      {R::DownFirst, {90, 97.5, 107.5, 115, 122.5, 127.5, 135}},
      {R::DownBeyond, {90.92, 95.93, 100.75, 105.66, 110.47, 116.95, 124.17, 131.8}},
      {R::UpFirst, {87.5, 95, 102.5, 112.5, 120, 127.5}},
      {R::UpBeyond, {88.82, 96.46, 104.2, 111.83, 120.61, 126.47}},
  };
  for (const auto &t : tables)
    for (double b : t.bp) {
      SCOPED_TRACE(b);
      // A breakpoint is read once on each side. These pieces need only nearly meet, unlike the
      // distance tables below, some of which step on purpose.
      EXPECT_NEAR(Rate(t.rate, b), Rate(t.rate, Below(b)), 1e-4);
    }
}

// Most rows switch on a single correction; the last two combine wind, slope and anti-ice. The 5200
// ft rows lie between the starts of two uphill rates: the first percent adds nothing below 5500
// ft, while the rate beyond it already acts from 5000 ft, so 0.5 % leaves 5200 ft and 1.5 % gives
// 5207.6 ft.
TEST(WetToflCorrectionF20, GivesTheStatedFigures) {
  const struct {
    double distance_ft, wind_kt, slope_pct;
    int eai;
    double want_ft; // to 0.1 ft
  } cases[] = {
      {7000, 10, 0, 0, 6718.4},   {7000, 20, 0, 0, 6436.8},    {7000, -5, 0, 0, 7384.6},
      {7000, -10, 0, 0, 7769.2},  {3000, -10, 0, 0, 3518.8},   {13000, 10, 0, 0, 12554.6},
      {7000, 0, -0.5, 0, 6906.2}, {7000, 0, -1, 0, 6812.5},    {7000, 0, -1.5, 0, 6755.0},
      {7000, 0, -2, 0, 6697.5},   {7000, 0, 0.5, 0, 7175.2},   {7000, 0, 1, 0, 7350.4},
      {7000, 0, 1.5, 0, 8099.5},  {7000, 0, 2, 0, 8848.6},     {5200, 0, 0.5, 0, 5200.0},
      {5200, 0, 1.5, 0, 5207.6},  {5200, 0, -1.5, 0, 5200.0},  {4800, 0, 0, 1, 4800.0},
      {5000, 0, 0, 1, 5000.3},    {7000, 0, 0, 1, 7468.6},     {9000, 0, 0, 1, 10036.9},
      {12000, 0, 0, 1, 13845.0},  {8000, -5, 1.5, 1, 13819.8}, {6000, 10, -2, 1, 5845.2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance_ft << " ft, " << c.wind_kt << " kt, "
                                    << c.slope_pct << " %, anti-ice " << c.eai);
    EXPECT_NEAR(CorrectedDistance(c.distance_ft, c.wind_kt, c.slope_pct, c.eai), c.want_ft, 0.05);
  }
  // Nothing to correct: the output is the input to the last bit.
  EXPECT_EQ(CorrectedDistance(7000, 0, 0, 0), 7000);
  EXPECT_EQ(CorrectedDistance(7000, 0, 0, 2), 7000);
  // Beyond one percent uphill weighs far more than the first percent at 7000 ft.
  EXPECT_NEAR(CorrectedDistance(7000, 0, 1, 0) - 7000, 350.4, 0.05);
  // The tolerance is twice that of a single figure because two results are subtracted.
  EXPECT_NEAR(CorrectedDistance(7000, 0, 1.5, 0) - CorrectedDistance(7000, 0, 1, 0), 749.1, 0.1);
}

TEST(WetToflCorrectionF20, TablesStepWhereTheDataSay) {
  // Each figure is the upper piece's value minus the lower piece's at the
  // breakpoint, to the decimals stated.
  const struct {
    const char *name;
    F fn;
    double bp, step, tol;
  } steps[] = {
      {"headwind at 4000", F::Headwind, 4000, -0.12, 0.005},
      {"headwind at 8500", F::Headwind, 8500, -0.06, 0.005},
      {"headwind at 12500", F::Headwind, 12500, 0.12, 0.005},
      {"tailwind at 3500", F::Tailwind, 3500, -0.09, 0.005},
      {"tailwind at 7500", F::Tailwind, 7500, -0.01, 0.005},
      {"tailwind at 11000", F::Tailwind, 11000, 0.02, 0.005},
      {"downhill first at 5500", F::DownFirst, 5500, 0, 1e-9},
      {"downhill first at 6000", F::DownFirst, 6000, -0.47, 0.005},
      {"downhill first at 9500", F::DownFirst, 9500, -0.72, 0.005},
      {"downhill first at 12500", F::DownFirst, 12500, 1.57, 0.005},
      {"downhill beyond at 5500", F::DownBeyond, 5500, 0, 1e-5},
      {"downhill beyond at 5963.1", F::DownBeyond, 5963.1, -1.52, 0.005},
      {"downhill beyond at 8938.745", F::DownBeyond, 8938.745, 1.54, 0.005},
      {"downhill beyond at 11489.3", F::DownBeyond, 11489.3, -0.28, 0.005},
      {"uphill first at 5500", F::UpFirst, 5500, 0, 1e-5},
      {"uphill first at 6000", F::UpFirst, 6000, 0.38, 0.005},
      {"uphill first at 9000", F::UpFirst, 9000, -0.38, 0.005},
      {"uphill first at 11000", F::UpFirst, 11000, 0.0002, 0.00005},
      {"uphill beyond at 5000", F::UpBeyond, 5000, 0, 1e-5},
      {"uphill beyond at 5500", F::UpBeyond, 5500, 0, 1e-5},
      {"uphill beyond at 7946.863", F::UpBeyond, 7946.863, 0, 1e-5},
      {"anti-ice at 5000", F::AntiIce, 5000, 0.33, 0.005},
      {"anti-ice at 6500", F::AntiIce, 6500, 0.33, 0.005},
      {"anti-ice at 8000", F::AntiIce, 8000, 0, 1e-4},
      {"anti-ice at 9500", F::AntiIce, 9500, 0, 1e-4},
      {"anti-ice at 10500", F::AntiIce, 10500, 0, 1e-4},
  };
  for (const auto &s : steps) {
    SCOPED_TRACE(s.name);
    // The breakpoint itself must belong to the upper piece. If a table gave it to the lower one,
    // both reads would fall on the same piece, the difference would be about 0, and the rows with
    // a real step would fail.
    EXPECT_NEAR(Fn(s.fn, s.bp) - Fn(s.fn, Below(s.bp)), s.step, s.tol);
  }
  // The three slope rates that start at 5500 ft start from 0 there, and the
  // uphill rate beyond 1 % reaches 0 at 5000 ft; below, the first piece of
  // the anti-ice curve leaves the distance unchanged.
  EXPECT_NEAR(Fn(F::DownFirst, 5500), 0, 1e-9);
  EXPECT_NEAR(Fn(F::DownBeyond, 5500), 0, 1e-5);
  EXPECT_NEAR(Fn(F::UpFirst, 5500), 0, 1e-5);
  EXPECT_NEAR(Fn(F::UpBeyond, 5000), 0, 1e-5);
  // Exact equality, since the first piece must return its input untouched; the 0.33 ft step
  // appears only at 5000 ft.
  EXPECT_EQ(Fn(F::AntiIce, 4999.5), 4999.5);
  EXPECT_NEAR(Fn(F::AntiIce, 5000), 5000.33, 0.005);
}

TEST(WetSlopeCorrectionsF20, AreContinuousAtOnePercent) {
  // Uphill from 7000 ft the rate changes at 1 % from 350.4 to 1498.2 ft per percent. The second
  // rate may act only on the slope past 1 %; applied to the whole slope it would make the distance
  // jump there.
  test::ExpectContinuousAtOnePercent(CorrTOFLWetF20, &PerformanceState::TOFLWetFt,
                                     CorrV1SlopeWetF20);
}

} // namespace
} // namespace zarn
