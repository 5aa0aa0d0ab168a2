// The contaminated takeoff-distance corrections on entry doubles: the first
// pass at the figures its rates and slope table give, the choice of the second
// pass by Vmcg and V1, and the second pass of each contaminant.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "contaminated_takeoff/contaminated_corrections.h"
#include "core/performance_state.h"
#include "tests/contaminated_takeoff/entry_doubles.h"

namespace zarn {
namespace {

using test::Entries;

/// Runway condition 2, flaps 0; V1 far above Vmcg + 5, so no second pass.
void Set(double distance_ft, double wind_kt, double slope_pct) {
  test::ResetEntryDoubles();
  PerformanceState &s = State();
  s.RunwayCondition = 2;
  s.ChartResult = -12345; // the register's earlier content is not read
  s.TOFLContamFt = distance_ft;
  s.HeadwindKt = wind_kt;
  s.RunwaySlopePct = slope_pct;
  Entries().vmcg_kt = 100;
  Entries().v1_kt = 140;
}

TEST(ContaminatedDistanceCorrection, GivesTheFiguresOfItsRatesAndSlopeTable) {
  const struct {
    const char *name;
    double distance_ft, wind_kt, slope_pct, want_ft;
  } cases[] = {
      {"tailwind: rate -76.89737 ft/kt at 5000 ft", 5000, -5, 0, 5384.48685},
      {"headwind: rate -12.89861 ft/kt at 5000 ft", 5000, 10, 0, 4871.0139},
      // -67.96787 + 0.0042726 x 4500 - 1.2117e-6 x 4500^2 = -73.278095 ft/kt
      {"tailwind on a bound takes the row above it", 4500, -5, 0, 4866.390475},
      {"tailwind just below the bound: first row", 4499.999, -5, 0,
       4499.999 + 5 * (32.5252 + 0.00905619999999995 * 4499.999)},
      {"headwind, last row", 13000, 20, 0, 13000 + 20 * (-19.18025 - 0.0021365 * 13000)},
      {"0.5 % uphill on a grid distance: its slot", 5500, 0, 0.5, 5625},
      {"0.5 % uphill between two slots", 6000, 0, 0.5, 6147.5},
      {"1.5 % downhill above the grid: the top segment extended", 13000, 0, -1.5, 11104.515},
      // 3500 + 52 x -1 = 3448 and 4500 + 163.046 x -1 = 4336.954
      {"1 % downhill takes the -1..0 pieces", 4000, 0, -1, (3448 + 4336.954) / 2},
      // 3515 + 80 = 3595 and 4543.159 + 145.557 = 4688.716
      {"1 % uphill takes the last pieces", 4000, 0, 1, 4688.716 - (4688.716 - 3595) * 500 / 1000},
      // slot 10 has no piece of its own from 1 %: 12500 + 866.74035 x 2
      {"2 % uphill on the top slot", 12500, 0, 2, 12500 + 866.740350280565 * 2},
      {"a distance of 0 with a 5 kt tailwind", 0, -5, 0, 162.626},
      {"a distance of 0 on a 0.5 % uphill slope maps below 0", 0, 0, 0.5, -116.503},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Set(c.distance_ft, c.wind_kt, c.slope_pct);
    CorrTOFLCntam();
    EXPECT_NEAR(State().TOFLContamFt, c.want_ft, 1e-6);
  }
}

TEST(ContaminatedDistanceCorrection, NoWindAndALevelRunwayLeaveTheDistanceAndTheSlots) {
  Set(7654.3, 0, 0);
  State().ChartSlot[9] = 42;
  CorrTOFLCntam();
  EXPECT_EQ(State().TOFLContamFt, 7654.3);
  EXPECT_EQ(State().ChartSlot[9], 42);
}

TEST(ContaminatedDistanceCorrection, RecomputesVmcgAndV1AfterStoringTheDistance) {
  Set(5000, -5, 0.5);
  State().FlapIndex = 1;
  CorrTOFLCntam();
  EXPECT_EQ(Entries().calls, (std::vector<std::string>{"CalcVmcg", "CalcV1Cntam2F12"}));
  EXPECT_EQ(State().VmcgKt, 100);
  EXPECT_EQ(State().ContamV1Kt, 140);
  // The distance survives Vmcg's and V1's use of the chart block.
  EXPECT_NEAR(State().TOFLContamFt, 5505.947296, 1e-6);
}

// Chart distance 5000 ft, 5-kt tailwind, 0.5 % uphill: the first pass gives
// 5505.947296 ft; the second pass, where it runs, starts from there.
TEST(ContaminatedDistanceCorrection, SecondPassRunsWhenVmcgPlus5ExceedsV1) {
  const struct {
    const char *name;
    int condition;
    double vmcg_kt, v1_kt, want_ft;
  } cases[] = {
      {"V1 above Vmcg + 5", 2, 100, 106, 5505.947296},
      {"V1 equal to Vmcg + 5: no second pass", 2, 100, 105, 5505.947296},
      {"V1 just below Vmcg + 5: slush-group tables", 2, 100, 104.999, 5807.0338},
      {"compacted-snow tables", 3, 110, 100, 0},
      {"wet-ice tables", 4, 110, 100, 5799.0091},
      {"any other condition: wet-ice tables", 7, 110, 100, 5799.0091},
  };
  // The compacted-snow figure is the second pass on the first pass's distance.
  test::ResetEntryDoubles();
  PerformanceState &s = State();
  s.TOFLContamFt = 5505.947296;
  s.HeadwindKt = -5;
  s.RunwaySlopePct = 0.5;
  CorrTOFLVmcgCntam3();
  const double snow_ft = s.TOFLContamFt;
  // Each call tells its observer whether the second pass ran and the
  // distance before and after it.
  static std::vector<SecondPassRecord> seen;
  seen.clear();
  ObserveSecondPass([](const SecondPassRecord &r) { seen.push_back(r); });
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Set(5000, -5, 0.5);
    State().RunwayCondition = c.condition;
    Entries().vmcg_kt = c.vmcg_kt;
    Entries().v1_kt = c.v1_kt;
    const size_t before = seen.size();
    CorrTOFLCntam();
    EXPECT_NEAR(State().TOFLContamFt, c.condition == 3 ? snow_ft : c.want_ft, 1e-4);
    ASSERT_EQ(seen.size(), before + 1);
    EXPECT_EQ(seen.back().ran, c.vmcg_kt + 5 > c.v1_kt);
    EXPECT_NEAR(seen.back().before_ft, 5505.947296, 1e-6);
    EXPECT_EQ(seen.back().after_ft, State().TOFLContamFt);
  }
  ObserveSecondPass(nullptr);
  for (double other : {5505.947296, 5807.0338, 5799.0091})
    EXPECT_GT(std::abs(snow_ft - other), 1);
}

TEST(SecondCorrectionPass, GivesTheFiguresOfEachContaminantsTables) {
  const struct {
    const char *name;
    void (*pass)();
    double distance_ft, wind_kt, slope_pct, want_ft;
  } cases[] = {
      {"slush, tailwind: rate -73.5312 ft/kt", CorrTOFLVmcgCntam2, 5000, -5, 0, 5367.656},
      {"slush, headwind: rate -23.32345 ft/kt", CorrTOFLVmcgCntam2, 5000, 10, 0, 4766.7655},
      {"slush, 1 % uphill", CorrTOFLVmcgCntam2, 6000, 0, 1, 5795.4},
      {"compacted snow, 1 % uphill", CorrTOFLVmcgCntam3, 6000, 0, 1, 5917.9105},
      {"wet ice, 1 % uphill", CorrTOFLVmcgCntam4, 6000, 0, 1, 5699.2585},
      {"slush, 1 % downhill", CorrTOFLVmcgCntam2, 6000, 0, -1, 6191.988},
      {"compacted snow, 1 % downhill", CorrTOFLVmcgCntam3, 6000, 0, -1, 6044.8505},
      {"wet ice, 1 % downhill", CorrTOFLVmcgCntam4, 6000, 0, -1, 6318.175},
      {"slush above the grid: the top segment extended", CorrTOFLVmcgCntam2, 12000, 0, 1, 11714.17},
      {"slush, the first pass's distance", CorrTOFLVmcgCntam2, 5505.947296, -5, 0.5, 5807.0338},
      {"wet ice, the first pass's distance", CorrTOFLVmcgCntam4, 5505.947296, -5, 0.5, 5799.0091},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    test::ResetEntryDoubles();
    PerformanceState &s = State();
    s.TOFLContamFt = c.distance_ft;
    s.HeadwindKt = c.wind_kt;
    s.RunwaySlopePct = c.slope_pct;
    c.pass();
    EXPECT_NEAR(s.TOFLContamFt, c.want_ft, 1e-4);
    EXPECT_EQ(s.ChartResult, s.TOFLContamFt);
    EXPECT_TRUE(Entries().calls.empty());
  }
}

TEST(SecondCorrectionPass, ALevelRunwayWithoutWindLeavesTheDistance) {
  for (void (*pass)() : {CorrTOFLVmcgCntam2, CorrTOFLVmcgCntam3, CorrTOFLVmcgCntam4}) {
    test::ResetEntryDoubles();
    State().TOFLContamFt = 10499.06;
    pass();
    EXPECT_EQ(State().TOFLContamFt, 10499.06);
  }
}

} // namespace
} // namespace zarn

namespace zarn {
namespace {

// The slope step scales the difference of two points by the distance short of
// the upper point and then divides by the spacing. Each case is the first
// distance of a sweep where dividing first would differ in the last bit; the
// step keeps the written order.
TEST(ContaminatedSlopePoints, KeepTheOrderOfTheirArithmetic) {
  const struct {
    const char *name;
    void (*interp)();
    int points;
  } cases[] = {
      {"first pass, ten points", InterpSlopeTOFLCntam, 10},
      {"second pass, nine points", InterpSlopeTOFLVmcgCntam, 9},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    PerformanceState &s = State();
    for (int k = 1; k <= c.points; ++k)
      s.ChartSlot[static_cast<size_t>(k)] = 3500 + 1000.0 * (k - 1) + 123.456789 * k;
    bool found = false;
    for (double x = 5500.1; x < 6500 && !found; x += 0.7) {
      const double hi = s.ChartSlot[4], lo = s.ChartSlot[3];
      const double written = hi - (hi - lo) * (6500 - x) / 1000;
      if (written == hi - (hi - lo) * ((6500 - x) / 1000))
        continue;
      found = true;
      s.ChartResult = x;
      c.interp();
      EXPECT_EQ(s.ChartResult, written) << x;
    }
    EXPECT_TRUE(found);
  }
}

} // namespace
} // namespace zarn
