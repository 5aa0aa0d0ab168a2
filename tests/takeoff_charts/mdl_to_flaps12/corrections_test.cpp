// Flaps-12 dry corrections: the slope correction of V1 and the wind, slope
// and anti-ice steps of the field length, at the figures their rates give,
// with the rates read at the breakpoints where the tables step.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12/flaps12_internal.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"
#include "tests/takeoff_charts/correction_runs.h"

namespace zarn {
namespace {

double CorrectedV1(double v1_kt, double slope_pct) {
  return test::RunV1Correction(CorrV1SlopeF12, v1_kt, slope_pct);
}

double CorrectedDistance(double distance_ft, double wind_kt, double slope_pct, int eai) {
  return test::RunDistanceCorrection(CorrTOFLF12, &PerformanceState::TOFLDryFt, distance_ft,
                                     wind_kt, slope_pct, eai);
}

TEST(V1SlopeCorrectionF12, GivesTheFiguresOfItsRates) {
  // A chart V1 of 120 kt: first-stage rates 1.520423 kt per percent downhill
  // and 2.004201 uphill; beyond one percent the rate at the V1 after it.
  const struct {
    double slope_pct, v1_kt;
  } cases[] = {
      {0, 120},        {-0.5, 119.2398}, {-1, 118.4796},  {-1.5, 117.2028}, {-2, 115.9260},
      {0.5, 121.0021}, {1, 122.0042},    {1.5, 122.5693}, {2, 123.1345},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.slope_pct);
    EXPECT_NEAR(CorrectedV1(120, c.slope_pct), c.v1_kt, 5e-5);
  }
  EXPECT_EQ(CorrectedV1(120, 0), 120);
  EXPECT_NEAR(V1SlopeRateF12At(V1SlopeRateF12::DownFirst, 120), 1.520423, 5e-7);
  EXPECT_NEAR(V1SlopeRateF12At(V1SlopeRateF12::UpFirst, 120), 2.004201, 5e-7);
  EXPECT_NEAR(V1SlopeRateF12At(V1SlopeRateF12::DownBeyond, 118.479577), 2.553614, 5e-6);
  EXPECT_NEAR(V1SlopeRateF12At(V1SlopeRateF12::UpBeyond, 122.004201), 1.130261, 5e-6);
}

TEST(V1SlopeCorrectionF12, SecondStageOnABreakpointTakesThePieceAbove) {
  // A V1 after the first percent exactly on a breakpoint: 142.01 kt takes the
  // constant end piece 0.4254 (+ a c1 of −4.3e-15), not the 0.4264 below.
  EXPECT_NEAR(V1SlopeRateF12At(V1SlopeRateF12::UpBeyond, 142.01), 0.4254, 1e-9);
  EXPECT_NEAR(V1SlopeRateF12At(V1SlopeRateF12::UpBeyond, 142.01 - 1e-9), 0.4264, 5e-4);
  // 98.48 kt: piece 2 of the downhill table, not the line below it.
  const double below = -7.07999 + 0.0834117647060429 * 98.48;
  EXPECT_NE(V1SlopeRateF12At(V1SlopeRateF12::DownBeyond, 98.48), below);
  EXPECT_NEAR(V1SlopeRateF12At(V1SlopeRateF12::DownBeyond, 98.48), below, 0.0072);
  // Beyond the outer breakpoints the end pieces extend.
  EXPECT_NEAR(V1SlopeRateF12At(V1SlopeRateF12::DownBeyond, 200),
              15.22013 - 0.0858064516127168 * 200, 1e-9);
}

TEST(ToflCorrectionF12, GivesTheFiguresOfItsRates) {
  const struct {
    const char *name;
    double distance_ft, wind_kt, slope_pct;
    int eai;
    double expected_ft;
  } cases[] = {
      {"nothing", 6000, 0, 0, 0, 6000},
      {"headwind", 6000, 10, 0, 0, 5812.2545},
      {"tailwind", 6000, -5, 0, 0, 6259.7023},
      {"tailwind, first piece", 3000, -10, 0, 0, 3461.2250},
      {"uphill half", 6000, 0, 0.5, 0, 6329.2977},
      {"uphill 1", 6000, 0, 1, 0, 6658.5955},
      {"uphill 2", 6000, 0, 2, 0, 11336.8264},
      {"downhill half", 6000, 0, -0.5, 0, 5833.2810},
      {"downhill 1", 6000, 0, -1, 0, 5666.5620},
      {"downhill 2", 6000, 0, -2, 0, 5416.4724},
      {"short, uphill", 3000, 0, 1.5, 0, 3000},
      {"short, downhill", 3000, 0, -1.5, 0, 3000},
      {"uphill from 3500 ft", 3500, 0, 1, 0, 3500.3325},
      {"downhill from 4000 ft", 4000, 0, -1, 0, 3986.0715},
      {"wind moves the slope piece", 3400, -10, 1, 0, 3947.5078},
      {"no wind, no slope piece", 3400, 0, 1, 0, 3400},
      {"anti-ice, short", 3000, 0, 0, 1, 3000},
      {"anti-ice 3500", 3500, 0, 0, 1, 3500},
      {"anti-ice 4000", 4000, 0, 0, 1, 4051.0208},
      {"anti-ice 6000", 6000, 0, 0, 1, 6558.6994},
      {"anti-ice 12000", 12000, 0, 0, 1, 14204.1},
      {"anti-ice off", 6000, 0, 0, 0, 6000},
      {"anti-ice only at 1", 6000, 0, 0, 2, 6000},
      {"all three, headwind uphill", 6000, 10, 1, 1, 7087.6844},
      {"all three, tailwind downhill", 6000, -10, -2, 1, 6298.3412},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(CorrectedDistance(c.distance_ft, c.wind_kt, c.slope_pct, c.eai), c.expected_ft,
                5e-5 * std::max(1.0, c.expected_ft / 10000));
  }
}

TEST(ToflCorrectionF12, RatesAtTheStatedPoints) {
  const struct {
    ToflCorrectionF12 fn;
    double distance_ft, value;
    double tol;
  } cases[] = {
      {ToflCorrectionF12::Headwind, 6000, -18.7746, 5e-5},
      {ToflCorrectionF12::Tailwind, 6000, -51.9405, 5e-5},
      {ToflCorrectionF12::Tailwind, 3400, -49.2245, 5e-5},
      {ToflCorrectionF12::UpBeyond, 6658.5955, 4678.2309, 5e-3},
      {ToflCorrectionF12::DownBeyond, 5666.5620, 250.0896, 5e-3},
      // Breakpoints take the piece above.
      {ToflCorrectionF12::UpFirst, 3500, 0.3325, 5e-5},
      {ToflCorrectionF12::UpFirst, 3499.999, 0, 0},
      {ToflCorrectionF12::DownFirst, 4000, 13.9285, 5e-5},
      {ToflCorrectionF12::DownFirst, 3999.999999, 16.3260, 5e-5},
      {ToflCorrectionF12::AntiIce, 4000, 4051.0208, 5e-5},
      {ToflCorrectionF12::AntiIce, 3999.999999, 4049, 5e-5},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.distance_ft);
    EXPECT_NEAR(ToflCorrectionF12At(c.fn, c.distance_ft), c.value, c.tol);
  }
}

} // namespace
} // namespace zarn
