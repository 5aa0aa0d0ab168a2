// Flaps-20 dry corrections: the slope correction of V1 and the wind, slope and
// anti-ice steps of the distance, at the figures their rate tables give.
#include <cmath>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"
#include "tests/takeoff_charts/correction_runs.h"

namespace zarn {
namespace {

double CorrectedV1(double v1_kt, double slope_pct) {
  return test::RunV1Correction(CorrV1SlopeF20, v1_kt, slope_pct);
}

double CorrectedDistance(double distance_ft, double wind_kt, double slope_pct, int eai) {
  return test::RunDistanceCorrection(CorrTOFLF20, &PerformanceState::TOFLDryFt, distance_ft,
                                     wind_kt, slope_pct, eai);
}

TEST(V1SlopeCorrectionF20, GivesTheFiguresOfItsRates) {
  const struct {
    const char *name;
    double v1_kt, slope_pct, want_kt, tolerance;
  } cases[] = {
      {"level", 120, 0, 120, 0},
      {"half a percent downhill", 120, -0.5, 119.25, 0},
      {"one percent downhill: 1.5 kt", 120, -1, 118.5, 0},
      {"two percent downhill: 1 kt for the second", 120, -2, 117.5, 0},
      {"downhill does not depend on V1", 100, -2, 97.5, 0},
      {"half a percent uphill", 120, 0.5, 121.00805006206173, 0},
      {"one percent uphill: r1(120)", 120, 1, 122.01610012412345, 0},
      {"1.5 percent: r2 at the V1 after the first percent", 120, 1.5, 122.66884967730213, 0},
      {"two percent uphill", 120, 2, 123.32159923048081, 0},
      {"two percent uphill at 100 kt", 100, 2, 103.6694, 5e-5},
      {"on a breakpoint the quadratic piece above: r1(97.5)", 97.5, 1, 98.8357, 5e-5},
      {"r1 at 135 kt, the last piece", 135, 1, 137.505, 5e-5},
      {"r2 at its first breakpoint", 97.5, 2, 98.8357 + 2.4345, 1e-4},
      {"r2 at its last breakpoint", 132.5, 2, 134.8941 + 0.7057, 1e-4},
      {"above 147.94 kt the second percent lowers V1: first percent", 150, 1, 152.7474, 5e-5},
      {"above 147.94 kt the second percent lowers V1", 150, 2, 152.4876, 5e-5},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    if (c.tolerance == 0)
      EXPECT_EQ(CorrectedV1(c.v1_kt, c.slope_pct), c.want_kt);
    else
      EXPECT_NEAR(CorrectedV1(c.v1_kt, c.slope_pct), c.want_kt, c.tolerance);
  }
}

TEST(V1SlopeCorrectionF20, SecondRatesBreakWhereTheFirstPercentMovesTheFirstRatesBreakpoints) {
  // Each breakpoint of the second-stage rate is a breakpoint of the first
  // stage moved by its own first-percent correction, to four decimals.
  const double first[] = {97.5, 102.5, 107.5, 112.5, 117.5, 122.5, 127.5, 132.5};
  const double second[] = {98.8357,  103.9516, 109.1028, 114.2893,
                           119.4405, 124.627,  129.7782, 134.8941};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(first[i]);
    EXPECT_NEAR(CorrectedV1(first[i], 1), second[i], 5e-5);
  }
}

TEST(V1SlopeCorrectionF20, IsContinuousInV1AndInTheSlope) {
  // Neighbouring pieces of both rates meet to 0.00002 kt per percent, so two
  // percent uphill moves by little more than the speed itself between close
  // speeds; a miscopied coefficient shows as a step.
  for (double slope : {0.5, 1.0, 2.0})
    for (double v = 90; v < 150; v += 0.01) {
      const double step = CorrectedV1(v + 0.01, slope) - CorrectedV1(v, slope);
      ASSERT_NEAR(step, 0.01, 0.002) << v << " kt, " << slope << " %";
    }
  // At one percent the two uphill forms meet.
  EXPECT_NEAR(CorrectedV1(120, 1 + 1e-9), CorrectedV1(120, 1), 1e-6);
}

TEST(DistanceCorrectionF20, GivesTheFiguresOfItsRates) {
  const struct {
    const char *name;
    double distance_ft, wind_kt, slope_pct;
    int eai;
    double want_ft;
  } cases[] = {
      {"no wind, slope or anti-ice", 6000, 0, 0, 0, 6000},
      {"headwind", 8000, 10, 0, 0, 7750.186},
      {"headwind below 4000 ft: the first piece extended", 3000, 10, 0, 0, 2850.186},
      {"tailwind", 8000, -5, 0, 0, 8321.1895},
      {"uphill", 6000, 0, 1, 0, 7811.896},
      {"downhill", 6000, 0, -1, 0, 5724.1635},
      {"uphill at a long distance", 8000, 0, 1, 0, 13130.112},
      {"downhill at a long distance", 8000, 0, -1, 0, 7455.762},
      {"anti-ice", 6000, 0, 0, 1, 6465.42767},
      {"each step picks its piece by the distance the step before left", 6000, -5, 1, 1, 9600.461},
      {"below 3500 ft no slope step", 3000, 0, 2, 0, 3000},
      {"below 3500 ft no anti-ice", 3000, 0, 0, 1, 3000},
      {"anti-ice at 3500 ft exactly", 3500, 0, 0, 1, 3500},
      {"anti-ice only when it is 1", 6000, 0, 0, 2, 6000},
      {"a tailwind lifting the distance past 3500 ft lets slope and anti-ice act", 3450, -5, 1, 1,
       3657.237290605972},
      {"just above 3500 ft a downhill slope lengthens the distance", 3573, 0, -1, 0,
       3573.4972216120714},
      {"just above 3500 ft anti-ice shortens it", 3725, 0, 0, 1, 3714.9163325063428},
      {"anti-ice just below 4500 ft", std::nextafter(4500.0, 0.0), 0, 0, 1, 4609.666},
      {"anti-ice on the breakpoint: the piece above, a 3-ft step", 4500, 0, 0, 1, 4606.692},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(CorrectedDistance(c.distance_ft, c.wind_kt, c.slope_pct, c.eai), c.want_ft, 1e-3);
  }
}

TEST(DistanceCorrectionF20, RatesAreContinuousAcrossTheirBreakpoints) {
  // The wind and slope rates agree on both sides of every breakpoint to
  // 0.0003 ft per unit; the rate is read back as the change for one unit.
  const struct {
    const char *name;
    double wind_kt, slope_pct;
    std::vector<double> breakpoints;
  } rates[] = {
      {"headwind", 1, 0, {4000, 5000, 6000, 7000, 8000, 9000, 10000, 11000, 12000, 12500}},
      {"tailwind", -1, 0, {3500, 4500, 5500, 6500, 7500, 8500, 9500, 10500, 11500}},
      {"uphill", 0, 1, {3500, 4000, 5000, 6000}},
      {"downhill", 0, -1, {3500, 4500, 5500, 6500, 7500, 8500, 9500, 10500, 11500, 12500}},
  };
  for (const auto &r : rates)
    for (double b : r.breakpoints) {
      SCOPED_TRACE(testing::Message() << r.name << " at " << b << " ft");
      const double below = std::nextafter(b, 0.0);
      const double rate_at = CorrectedDistance(b, r.wind_kt, r.slope_pct, 0) - b;
      const double rate_below = CorrectedDistance(below, r.wind_kt, r.slope_pct, 0) - below;
      EXPECT_NEAR(rate_at, rate_below, 3e-4);
    }
}

} // namespace
} // namespace zarn
