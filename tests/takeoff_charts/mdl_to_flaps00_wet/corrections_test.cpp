// Flaps-0 wet corrections: the wind, slope and anti-ice steps of the distance
// and the slope correction of V1, at the figures their rates give.
#include <cmath>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00_wet/mdl_to_flaps00_wet.h"
#include "tests/takeoff_charts/correction_runs.h"

namespace zarn {
namespace {

// Runs the correction alone on a given distance, with no chart lookup, so a wrong figure points to
// the rates. The member pointer names the state field that holds the distance.
double CorrectedDistance(double distance_ft, double wind_kt, double slope_pct, int eai) {
  return test::RunDistanceCorrection(CorrTOFLWetF00, &PerformanceState::TOFLWetFt, distance_ft,
                                     wind_kt, slope_pct, eai);
}

double CorrectedV1(double v1_kt, double slope_pct) {
  return test::RunV1Correction(CorrV1SlopeWetF00, v1_kt, slope_pct);
}

// Slope acts in two stretches: one rate up to 1 % and a further rate on the part beyond. At 8000
// ft the first uphill percent adds 501.954 ft and the second 1971.399 ft, giving 10473.354.
// Downhill at 5200 ft the first rate is 0 and the further rate of -14 ft/% acts on -1 %, which
// adds 14 ft.
TEST(WetDistanceCorrection, GivesTheFiguresOfItsRates) {
  const struct {
    const char *name;
    double distance_ft, wind_kt, slope_pct;
    int eai;
    double want_ft;
  } cases[] = {
      {"headwind, first piece", 3000, 10, 0, 0, 2831.7135},
      {"headwind, quartic piece", 6000, 10, 0, 0, 5761.610316},
      {"headwind, last piece", 12500, 20, 0, 0, 11703.52},
      {"headwind on a bound takes the piece above", 4500, 10, 0, 0, 4309.737199},
      {"headwind just below the bound", 4499.999, 10, 0, 0, 4310.752498},
      {"tailwind, quartic piece", 6000, -5, 0, 0, 6329.188062},
      {"tailwind, last piece", 12000, -10, 0, 0, 13021.63},
      {"downhill -0.5 % below 5500 ft: rate 0", 5200, 0, -0.5, 0, 5200},
      {"downhill -1 % below 5500 ft: rate 0", 5200, 0, -1, 0, 5200},
      {"downhill -2 % below 5500 ft: the further rate -14 ft/%", 5200, 0, -2, 0, 5214},
      {"downhill -1 % at 5500 ft", 5500, 0, -1, 0, 5500},
      {"downhill -2 % at 5500 ft", 5500, 0, -2, 0, 5533.785855},
      {"downhill -1 % at 8000 ft", 8000, 0, -1, 0, 7643.494389},
      {"downhill -1.5 % at 8000 ft", 8000, 0, -1.5, 0, 7503.095484},
      {"downhill -2 % at 8000 ft", 8000, 0, -2, 0, 7362.696579},
      {"uphill 0.5 % at 8000 ft", 8000, 0, 0.5, 0, 8250.977236},
      {"uphill 1 % at 8000 ft", 8000, 0, 1, 0, 8501.954471},
      {"uphill 2 % at 8000 ft", 8000, 0, 2, 0, 10473.353724},
      {"uphill below 5000 ft: rates 0", 4800, 0, 2, 0, 4800},
      {"uphill 1 % at 5000 ft", 5000, 0, 1, 0, 5002.34005},
      {"uphill 2 % at 5000 ft", 5000, 0, 2, 0, 5002.429055},
      {"anti-ice below 3500 ft leaves the distance", 3400, 0, 0, 1, 3400},
      {"anti-ice from 3500 ft inclusive", 3500, 0, 0, 1, 3499.195711},
      {"anti-ice at 6000 ft", 6000, 0, 0, 1, 6183.929523},
      {"anti-ice: only the value 1 is on", 6000, 0, 0, 2, 6000},
      {"tailwind, uphill beyond 1 %, then anti-ice", 9000, -10, 1.5, 1, 15087.574724},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The tolerance separates neighbouring pieces: across the 4500 ft bound the headwind figures
    // differ by about 1 ft, although the distances differ by only 0.001 ft.
    EXPECT_NEAR(CorrectedDistance(c.distance_ft, c.wind_kt, c.slope_pct, c.eai), c.want_ft, 1e-6);
  }
}

// Compared without tolerance, since with no wind, slope or anti-ice the steps must not bring in
// even a rounding error.
TEST(WetDistanceCorrection, NoWindLevelNoAntiIceLeavesTheDistanceExactly) {
  for (double d : {3000.0, 6000.0, 12345.6})
    EXPECT_EQ(CorrectedDistance(d, 0, 0, 0), d);
}

// V1 uses the same two stretches, with rates that depend on the speed. At 120 kt the first uphill
// percent adds 4.498 kt and the second 8.002 kt, giving 132.5. At 90 kt and -2 %, 1.3383 kt of the
// loss belongs to the second percent. The bound cases at 92.5 and 95 kt take the piece that starts
// there.
TEST(WetV1Correction, GivesTheFiguresOfItsRates) {
  const struct {
    const char *name;
    double v1_kt, slope_pct, want_kt;
  } cases[] = {
      {"120 kt, -0.5 %", 120, -0.5, 118.046705},
      {"120 kt, -1 %", 120, -1, 116.093409},
      {"120 kt, -2 %", 120, -2, 113.965258},
      {"120 kt, 0.5 %", 120, 0.5, 122.249053},
      {"120 kt, 1 %", 120, 1, 124.498107},
      {"120 kt, 2 %", 120, 2, 132.499976},
      {"90 kt, -2 %: the further rate is the constant 1.3383", 90, -2, 86.7621},
      {"150 kt, -2 %: last pieces", 150, -2, 143.8289},
      {"140 kt, 2 %", 140, 2, 150.594605},
      {"92.5 kt, 1 %: on a bound, the piece above", 92.5, 1, 94.54543},
      {"95 kt, -0.5 %: on a bound, the piece above", 95, -0.5, 93.951365},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(CorrectedV1(c.v1_kt, c.slope_pct), c.want_kt, 1e-6);
  }
}

// Exact again: zero slope must add nothing at all.
TEST(WetV1Correction, ALevelRunwayLeavesV1Exactly) { EXPECT_EQ(CorrectedV1(120, 0), 120); }

// The rate changes at 1 %, so the further rate may act only on the excess over it. If it acted on
// the whole slope, the distance and V1 would jump there.
TEST(WetSlopeCorrections, AreContinuousAtOnePercent) {
  test::ExpectContinuousAtOnePercent(CorrTOFLWetF00, &PerformanceState::TOFLWetFt,
                                     CorrV1SlopeWetF00);
}

} // namespace
} // namespace zarn
