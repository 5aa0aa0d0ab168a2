// The shared row interpolator against the hand-written interpolator of each
// grid it replaces: every grid, end rule and order of operations gives the
// same bits, on the rows, between them and beyond both ends.
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/chart.h"
#include "core/performance_state.h"
#include "tests/core/chart_reference.h"

namespace zarn {
namespace {

// Stricter than ==, which takes 0.0 and -0.0 as equal; a NaN matches here only if its bits are the
// same.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Weight rows of the second-segment and final-segment gradients.
constexpr double kSecondSegmentRows[17] = {35650, 35450, 35000, 34000, 33000, 32000,
                                           31000, 30000, 29000, 28000, 26000, 25000,
                                           24000, 23000, 22000, 21000, 20000};
// Unlike the second-segment rows, these have 27000 lb and lack 35450 lb, so from slot 1 to slot 9
// the same slot stands for another weight.
constexpr double kFinalSegmentRows[17] = {35650, 35000, 34000, 33000, 32000, 31000,
                                          30000, 29000, 28000, 27000, 26000, 25000,
                                          24000, 23000, 22000, 21000, 20000};
// There is no 33000-lb or 31000-lb row, so two pairs span 2000 lb. The 15 rows fill slots 1 to 15,
// and slots 0 and 16 stay unused.
constexpr double kLandingGradientRows[15] = {35450, 35000, 34000, 32000, 30000,
                                             29000, 28000, 27000, 26000, 25000,
                                             24000, 23000, 22000, 21000, 20000};
// Row gaps are uneven: 450 lb at the top, 1000 lb from 35000 down to 24000, then 2000 lb. A
// divisor fixed at 1000 would be wrong at both ends.
constexpr double kLandingDistanceRows[15] = {35450, 35000, 34000, 33000, 32000,
                                             31000, 30000, 29000, 28000, 27000,
                                             26000, 25000, 24000, 22000, 20000};

struct Variant {
  const char *name;
  RowGrid grid;
  // Takes the slots as an argument, while InterpolateRows reads them from State().ChartSlot; the
  // test must give both the same values.
  std::function<double(const reference::Slots &, double)> reference;
  double from, to; ///< arguments tried, beyond both ends
};

TEST(SharedRows, EveryGridKeepsItsBits) {
  const auto alt = std::span(kAltitudeRowsFt);
  const Variant variants[] = {
      {"weight rows of the banded charts", {kWeightRowsLb, 0, RowOrder::Descending},
       [](const reference::Slots &S, double x) { return reference::WeightRows(S, kWeightRowsLb, x); },
       19000, 37000},
      {"second-segment weight rows", {kSecondSegmentRows, 0, RowOrder::Descending},
       [](const reference::Slots &S, double x) {
         return reference::WeightRows(S, kSecondSegmentRows, x);
       },
       19000, 37000},
      {"final-segment weight rows", {kFinalSegmentRows, 0, RowOrder::Descending},
       [](const reference::Slots &S, double x) {
         return reference::WeightRows(S, kFinalSegmentRows, x);
       },
       19000, 37000},
      {"altitude rows 1000 ft apart", {kAltitudeRowsFt, 1, RowOrder::Ascending},
       reference::Altitude1000, -2000, 16000},
      {"altitude rows 2000 ft apart", {kAltitude2000RowsFt, 1, RowOrder::Ascending},
       reference::Altitude2000, -3000, 17000},
      {"altitude rows 2000 ft apart, product first",
       {kAltitude2000RowsFt, 1, RowOrder::Ascending, RowEnds::Extend,
        RowArithmetic::ProductFirst},
       reference::Altitude2000ProductFirst, -3000, 17000},
      {"takeoff N1 rows, top held",
       {alt.first(7), 1, RowOrder::Ascending, RowEnds::HoldLast, RowArithmetic::ProductFirst},
       [](const reference::Slots &S, double x) { return reference::Altitude1000HoldTop(S, x, 7); },
       -1500, 8000},
      {"final-segment N1 rows, top held",
       {alt.first(13), 1, RowOrder::Ascending, RowEnds::HoldLast, RowArithmetic::ProductFirst},
       [](const reference::Slots &S, double x) { return reference::Altitude1000HoldTop(S, x, 13); },
       -1500, 14000},
      {"final-segment N1 ceiling rows, both ends held",
       {alt.subspan(8, 3), 1, RowOrder::Ascending, RowEnds::HoldBoth,
        RowArithmetic::ProductFirst},
       reference::Altitude8000To10000, 6000, 12000},
      {"landing gradient weight rows",
       {kLandingGradientRows, 1, RowOrder::Descending, RowEnds::Extend,
        RowArithmetic::ProductFirst},
       reference::LandingGradientWeights, 19000, 37000},
  };
  // The fixed seed repeats the same slot values on each run, so a failing argument can be
  // reproduced.
  std::mt19937 random(13);
  std::uniform_real_distribution<double> value(-500, 5000);
  for (const Variant &v : variants) {
    SCOPED_TRACE(v.name);
    for (int fill = 0; fill < 20; ++fill) {
      reference::Slots S;
      // Fills all 17 slots, including those the grid does not use, so that reading a wrong slot
      // changes the result.
      for (double &x : S)
        x = value(random);
      State().ChartSlot = S;
      std::vector<double> xs;
      // Steps of 12.5 are exact in binary, so no error builds up and the sweep lands on the rows
      // themselves as well as between them.
      for (double x = v.from; x <= v.to; x += 12.5)
        xs.push_back(x);
      // The doubles next to each row catch a < swapped for <=: the neighbouring pair gives nearly
      // the same value there, but its last bits can differ.
      for (double row : v.grid.rows)
        for (double x : {row, std::nextafter(row, -INFINITY), std::nextafter(row, INFINITY)})
          xs.push_back(x);
      for (double x : xs)
        ASSERT_TRUE(SameBits(InterpolateRows(v.grid, x), v.reference(S, x))) << x;
    }
  }
}

// The landing distance pairs from the lower row and has its own term above
// the 35450-lb row, added by the chart after the rows.
TEST(SharedRows, LandingDistanceRowsFromTheLowerRow) {
  const RowGrid grid{kLandingDistanceRows, 1, RowOrder::Descending, RowEnds::Extend,
                     RowArithmetic::FromLowerRow};
  reference::Slots S;
  // The squared term gives each pair its own slope, so choosing a neighbouring pair shows up as a
  // different distance.
  for (int k = 0; k < 17; ++k)
    S[static_cast<size_t>(k)] = 2000 + 37.5 * k * k;
  State().ChartSlot = S;
  for (double W = 19000; W <= 37000; W += 12.5) {
    double got = InterpolateRows(grid, W);
    // At 36000 lb this takes off 550 / 200 = 2.75 from the extended top pair. At 35450 lb the term
    // is zero, so the strict comparison leaves no step.
    if (W > 35450)
      got = got - (W - 35450) / 200;
    ASSERT_TRUE(SameBits(got, reference::LandingDistanceWeights(S, W))) << W;
  }
}

// The end rules where the slot values are such that an extended pair would
// differ from the held row.
TEST(SharedRows, HeldEndsReturnTheRowItself) {
  reference::Slots S{};
  // The values rise and then fall, so extending either end pair moves away from the end row: at
  // 7000 ft it would give 0.1 - 0.6 = -0.5 instead of 0.1.
  S[1] = 0.1;
  S[2] = 0.7;
  S[3] = 0.3;
  State().ChartSlot = S;
  // The subspan picks the 8000, 9000 and 10000 ft rows, but first_slot counts from the start of
  // the subspan, so they read slots 1 to 3.
  const RowGrid both{std::span(kAltitudeRowsFt).subspan(8, 3), 1, RowOrder::Ascending,
                     RowEnds::HoldBoth, RowArithmetic::ProductFirst};
  EXPECT_EQ(InterpolateRows(both, 8000), 0.1);
  EXPECT_EQ(InterpolateRows(both, -1e9), 0.1);
  EXPECT_EQ(InterpolateRows(both, 10000), 0.3);
  EXPECT_EQ(InterpolateRows(both, 1e9), 0.3);
  const RowGrid extend{std::span(kAltitudeRowsFt).subspan(8, 3), 1, RowOrder::Ascending};
  // The same slots without holding: 1000 ft past the top row the last pair goes on to 0.3 + (0.3 -
  // 0.7) = -0.1, with a rounding error that needs the looser comparison.
  EXPECT_DOUBLE_EQ(InterpolateRows(extend, 11000), -0.1);
}

// The pair RowPair names is all an extended grid reads: with every other
// slot not a number the value is the same, on the rows, beside them and
// beyond both ends.
TEST(SharedRows, AnExtendedGridReadsOnlyThePairRowPairNames) {
  // Only extending grids belong here, since a held end returns a single row and not a pair.
  const RowGrid grids[] = {{kWeightRowsLb, 0, RowOrder::Descending},
                           {kSecondSegmentRows, 0, RowOrder::Descending},
                           {kAltitudeRowsFt, 1, RowOrder::Ascending},
                           {kAltitude2000RowsFt, 1, RowOrder::Ascending}};
  reference::Slots S;
  for (int k = 0; k < 17; ++k)
    S[static_cast<size_t>(k)] = 300 - 11.0 * k + 0.25 * k * k;
  for (const RowGrid &g : grids) {
    SCOPED_TRACE(g.rows.front());
    // Arguments this far out check that the pair stays at the end of the grid; the extended values
    // are huge but still finite.
    std::vector<double> xs = {-1e300, 1e300};
    for (double row : g.rows)
      for (double d : {-1000.0, -0.5, 0.0, 0.5, 1000.0})
        xs.push_back(row + d);
    for (double row : g.rows)
      for (double x : {std::nextafter(row, -INFINITY), std::nextafter(row, INFINITY)})
        xs.push_back(x);
    for (double x : xs) {
      // Puts the full set back, because the previous argument left the slots mostly NaN.
      State().ChartSlot = S;
      const double all = InterpolateRows(g, x);
      const std::size_t i = RowPair(g, x);
      // Must come before the slots are picked: the index names the first row of the pair, and the
      // second has to exist too.
      ASSERT_LT(i + 1, g.rows.size()) << x;
      reference::Slots pair_only;
      pair_only.fill(NAN);
      for (std::size_t k : {i, i + 1})
        pair_only[g.first_slot + k] = S[g.first_slot + k];
      State().ChartSlot = pair_only;
      // NaN carries through the arithmetic, so one read outside the pair, even with a weight of
      // zero, would spoil the result.
      ASSERT_TRUE(SameBits(InterpolateRows(g, x), all)) << x;
    }
    // Comparisons with NaN are false, so no row matches; the index must still leave room for a
    // second row.
    EXPECT_LT(RowPair(g, NAN) + 1, g.rows.size());
  }
}

} // namespace
} // namespace zarn
