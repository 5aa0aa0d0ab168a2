// Dry landing distance: corrections, weight interpolation, the altitude entry
// and the distance by runway condition.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "landing/landing_distance.h"

namespace zarn {
namespace {

/// CorrLandDist on a chart distance with the given slope, wind and switches.
double Corrected(double distance, double slope, double wind, int ask = 1, int eai = 0,
                 int sdi = 0) {
  // CorrLandDist takes the distance from State and replaces it there, so each call writes a fresh
  // chart distance; otherwise a second call would correct an already corrected one.
  PerformanceState &s = State();
  s.LandingDistanceFt = distance;
  s.RunwaySlopePct = slope;
  s.HeadwindKt = wind;
  s.ASKOperative = ask;
  s.EAIOn = eai;
  s.SDIOn = sdi;
  CorrLandDist();
  EXPECT_EQ(s.ChartResult, s.LandingDistanceFt);
  return s.LandingDistanceFt;
}

// Anti-ice and de-ice together give 3000 × 1.2 = 3600, not 1.2 twice. The order in the last case
// matters because of the added 8.98333: 1.2 × (3664.315 + 8.983) = 4407.96 ft, where the icing
// factor first would give about 4406.16 ft.
TEST(LandingCorrections, KnownDistances) {
  ResetState();
  struct {
    const char *name;
    double d, slope, wind;
    int ask, eai, sdi;
    double expected;
  } cases[] = {
      {"no correction", 3754, 0, 0, 1, 0, 0, 3754},
      {"1 % downhill and 10 kt headwind", 3754, -1, 10, 1, 0, 0, 3899.074},
      {"anti-skid inoperative", 2396.7, 0, 0, 0, 0, 0, 1.5289 * 2396.7 + 8.98333},
      {"anti-skid curve on a breakpoint takes the piece above", 2000, 0, 0, 0, 0, 0,
       1.5289 * 2000 + 8.98333},
      {"anti-ice and de-ice: 1.2 once", 3000, 0, 0, 1, 1, 1, 3600},
      {"anti-skid before the icing factor", 2396.7, 0, 0, 0, 1, 0,
       1.2 * (1.5289 * 2396.7 + 8.98333)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Corrected(c.d, c.slope, c.wind, c.ask, c.eai, c.sdi), c.expected, 5e-4);
  }
}

TEST(LandingCorrections, SlopeAndWindActTheRightWayAndJoinInSlope) {
  ResetState();
  for (double d = 1000; d <= 12000; d += 250) {
    SCOPED_TRACE(d);
    EXPECT_GT(Corrected(d, -0.5, 0), d);
    // Going from 1 % to 2 % brings in the second slope step, which must push the distance the same
    // way as the first.
    EXPECT_GT(Corrected(d, -2, 0), Corrected(d, -1, 0));
    EXPECT_LT(Corrected(d, 0.5, 0), d);
    EXPECT_LT(Corrected(d, 2, 0), Corrected(d, 1, 0));
    EXPECT_LT(Corrected(d, 0, 10), d);
    EXPECT_GT(Corrected(d, 0, -10), d);
    // At −1 % and +1 % only the first step applies: continuous in the slope.
    EXPECT_NEAR(Corrected(d, -1.000001, 0), Corrected(d, -1, 0), 1e-2);
    EXPECT_NEAR(Corrected(d, 1.000001, 0), Corrected(d, 1, 0), 1e-2);
  }
}

TEST(LandingDistanceWeightRows, RowsSegmentsAndBothEnds) {
  ResetState();
  PerformanceState &s = State();
  // Index 0 is a filler so that rows[k] is the weight of slot k. The spacing is uneven: 450 lb at
  // the top, then 1000 lb, and 2000 lb for the last two segments.
  const double rows[16] = {0,     35450, 35000, 34000, 33000, 32000, 31000, 30000,
                           29000, 28000, 27000, 26000, 25000, 24000, 22000, 20000};
  // The k × k term gives the segments different slopes, so interpolating with a neighbouring pair
  // would show.
  for (int k = 1; k <= 15; ++k)
    s.ChartSlot[static_cast<size_t>(k)] = 2000 + rows[k] / 10 + k * k; // uneven rows
  const auto at = [&](double w) {
    s.GrossWeightLb = w;
    InterpWeightLandDist();
    return s.ChartResult;
  };
  const auto &S = s.ChartSlot;
  for (int k = 1; k <= 15; ++k)
    EXPECT_DOUBLE_EQ(at(rows[k]), S[static_cast<size_t>(k)]) << rows[k];
  // Above the heaviest row the 35450/35000-lb line is carried on for 200 lb and the result is one
  // less: slots of 5546 and 5504 give 5546 + 42 × 200 / 450 − 1 = 5563.67.
  EXPECT_NEAR(at(35650), S[1] + (S[1] - S[2]) * 200 / 450 - 1, 1e-9);
  EXPECT_NEAR(at(35225), (S[1] + S[2]) / 2, 1e-9);
  EXPECT_NEAR(at(23000), (S[13] + S[14]) / 2, 1e-9);
  EXPECT_NEAR(at(21000), (S[14] + S[15]) / 2, 1e-9);
  // Below the lightest row the 22000/20000-lb line is extended: 19000 lb is half a segment
  // further, so 4225 − (4396 − 4225) / 2 = 4139.5.
  EXPECT_NEAR(at(19000), S[15] - (S[14] - S[15]) / 2, 1e-9);
}

/// Dry distance at 15 °C with no corrections.
double DryAt(double press_alt, double weight) {
  // The icing switches are not set here, so the caller resets State first.
  PerformanceState &s = State();
  s.PressAltFt = press_alt;
  s.OATDegC = 15;
  s.GrossWeightLb = weight;
  s.RunwaySlopePct = 0;
  s.HeadwindKt = 0;
  s.ASKOperative = 1;
  CalcLandDist();
  EXPECT_EQ(s.ChartResult, s.LandingDistanceFt);
  return s.LandingDistanceFt;
}

TEST(CalcLandDist, ChartChoiceAndAltitudeInterpolation) {
  ResetState();
  EXPECT_NEAR(DryAt(0, 30000), 3284.7, 1e-6);
  // Between bands the distance is linear in altitude: 500 ft gives 3332.85 ft, and 6999 ft gives
  // 4048.58 ft, just short of the 4048.7 ft at 7000 ft, so there is no jump where the charts
  // change over.
  EXPECT_NEAR(DryAt(500, 30000), (3284.7 + 3381.0) / 2, 1e-6);
  EXPECT_NEAR(DryAt(6999, 30000), 3925.0 + 0.999 * (4048.7 - 3925.0), 1e-6);
  EXPECT_NEAR(DryAt(7000, 30000), 4048.7, 1e-6);
  EXPECT_NEAR(DryAt(14000, 35450), 5834.0, 1e-6) << "the 15000-ft band weighs nothing";
  EXPECT_NEAR(DryAt(10500, 20000), (3209.0 + 3313.3) / 2, 1e-6);
}

TEST(RouteLandDist, DryWetAndContaminated) {
  ResetState();
  PerformanceState &s = State();
  s.OATDegC = 15;
  s.GrossWeightLb = 35450;
  s.ASKOperative = 1;
  s.LandingASKOperative = 1; // no anti-skid correction of the contaminated distance
  for (int condition : {-1, 0, 1, 2, 3, 4}) {
    SCOPED_TRACE(condition);
    s.RunwayCondition = condition;
    // 777 marks the contaminated distance as unwritten: conditions 2 to 4 must replace it and the
    // others must leave it.
    s.ContamLandingDistanceFt = 777;
    RouteLandDist();
    EXPECT_NEAR(s.DryLandingDistanceFt, 3754.0, 1e-6);
    EXPECT_DOUBLE_EQ(s.DryLandingFieldLengthFt, s.DryLandingDistanceFt / 0.6);
    if (condition == 2) {
      // The contaminated distance replaces the dry one: the slush-group chart's
      // 35450-lb row at 15 degC, band 0, with no wind or slope to correct.
      EXPECT_EQ(s.ContamLandingDistanceFt, 8017);
      EXPECT_EQ(s.LandingDistanceFt, 8017);
      EXPECT_DOUBLE_EQ(s.LandingFieldLengthFt, 8017 / 0.6);
      continue;
    }
    if (condition == 4) {
      // Wet ice likewise: the stated 35450-lb row at 15 degC, band 0.
      EXPECT_NEAR(s.ContamLandingDistanceFt, 12094.3, 1e-6);
      EXPECT_EQ(s.LandingDistanceFt, s.ContamLandingDistanceFt);
      EXPECT_DOUBLE_EQ(s.LandingFieldLengthFt, s.LandingDistanceFt / 0.6);
      continue;
    }
    if (condition == 3) {
      // Compacted snow likewise: the stated 35450-lb row at 15 degC, band 0, to 0.05 ft.
      EXPECT_NEAR(s.ContamLandingDistanceFt, 5621.8, 0.05);
      EXPECT_EQ(s.LandingDistanceFt, s.ContamLandingDistanceFt);
      EXPECT_DOUBLE_EQ(s.LandingFieldLengthFt, s.LandingDistanceFt / 0.6);
      continue;
    }
    // Only −1, 0 and 1 get here. Condition 1 takes the dry distance times 1.15, 3754 × 1.15 =
    // 4317.1 ft, and the field length scales with it.
    const double factor = condition >= 1 ? 1.15 : 1.0;
    EXPECT_DOUBLE_EQ(s.LandingDistanceFt, factor * s.DryLandingDistanceFt);
    EXPECT_NEAR(s.LandingFieldLengthFt, factor * s.DryLandingFieldLengthFt, 1e-9);
    EXPECT_EQ(s.ContamLandingDistanceFt, 777) << "kept as it came";
  }
}

} // namespace
} // namespace zarn
