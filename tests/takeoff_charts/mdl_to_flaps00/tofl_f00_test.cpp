/*
 * Tests the dry flaps-0 field-length charts, first against their catalogues, then at hand-picked
 * points and over a temperature sweep. A chart call takes a band, reads temperature and weight
 * from the shared state, and writes the row values to ChartSlot and the weight-interpolated answer
 * to ChartResult. The tests therefore set the state before a call and read it straight after.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "takeoff_charts/mdl_to_flaps00/tofl_charts.h"
#include "tests/takeoff_charts/mdl_to_flaps00/tofl_f00_proof.h"

namespace zarn {
namespace {

TEST(ToflF00LoChart, EveryCatalogueStatementHolds) {
  test::ProveCatalogue("tofl_f00_lo", test::ToflF00Proof());
}

TEST(ToflF00HiChart, EveryCatalogueStatementHolds) {
  test::ProveCatalogue("tofl_f00_hi", test::ToflF00Proof());
}

class ToflF00 : public ::testing::Test {
protected:
  // State() is shared between tests, so it is reset before each one. 30000 lb lies on row 7, which
  // makes the default answer a plain row value.
  void SetUp() override {
    ResetState();
    s.OATDegC = 15;
    s.GrossWeightLb = 30000;
  }
  PerformanceState &s = State();
};

// The bands 500 and 6500 fall between held bands, low 7000 and high 5000 are held by the other
// chart alone, and -1000 and 15000 are held by neither.
TEST_F(ToflF00, BandNotHeldLeavesZeroAndTheSlotsAlone) {
  const struct {
    const char *name;
    void (*chart)(double);
    double band;
  } cases[] = {
      {"low 500", ChartTOFLF00Lo, 500},     {"low 7000", ChartTOFLF00Lo, 7000},
      {"low -1000", ChartTOFLF00Lo, -1000}, {"high 5000", ChartTOFLF00Hi, 5000},
      {"high 6500", ChartTOFLF00Hi, 6500},  {"high 15000", ChartTOFLF00Hi, 15000},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Marker values show what the chart writes: the slots must keep -7, while the result must
    // change from 123 to 0.
    s.ChartSlot.fill(-7);
    s.ChartResult = 123;
    c.chart(c.band);
    EXPECT_EQ(s.ChartResult, 0);
    for (double v : s.ChartSlot)
      EXPECT_EQ(v, -7);
  }
}

TEST_F(ToflF00, HeldBandFillsEverySlotAndInterpolatesInWeight) {
  ChartTOFLF00Lo(3000.0);
  const auto slots = s.ChartSlot;
  EXPECT_EQ(s.ChartResult, slots[7]); // 30000 lb is row 7
  s.GrossWeightLb = 29500;
  ChartTOFLF00Lo(3000);
  // 29500 lb is halfway between row 7 (30000 lb) and row 8 (29000 lb). The slots saved from the
  // first call still serve, as only the weight has changed.
  EXPECT_DOUBLE_EQ(s.ChartResult, slots[7] - 0.5 * (slots[7] - slots[8]));
  for (double v : slots)
    EXPECT_GT(v, 3000);
}

// The temperatures sit exactly on breakpoints, where the piece that starts there must be used and
// not the one that ends there.
TEST_F(ToflF00, BreakpointTakesThePieceAbove) {
  const struct {
    const char *name;
    void (*chart)(double);
    double band, T;
    int slot;
    double want;
  } cases[] = {
      {"band 0 slot 0 at -50", ChartTOFLF00Lo, 0, -50, 0, 5910.8},
      {"band 0 slot 2 at 30", ChartTOFLF00Lo, 0, 30, 2, 8186},
      {"band 3000 slot 16 at 30", ChartTOFLF00Lo, 3000, 30, 16, 3994},
      {"band 6000 slot 0 at -30", ChartTOFLF00Hi, 6000, -30, 0, 7367.2},
      {"band 10000 slot 2 at -40", ChartTOFLF00Hi, 10000, -40, 2, 8649.8},
      {"band 6000 slot 15 at -45", ChartTOFLF00Hi, 6000, -45, 15, 3776},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    s.OATDegC = c.T;
    c.chart(c.band);
    EXPECT_NEAR(s.ChartSlot[c.slot], c.want, 1e-9);
  }
}

TEST_F(ToflF00, ValuesOnTheRowsAreExact) {
  ChartTOFLF00Lo(0);
  EXPECT_EQ(s.ChartResult, 5168);
  EXPECT_EQ(s.ChartSlot[0], 7419);
  ChartTOFLF00Hi(6000);
  EXPECT_EQ(s.ChartSlot[7], 7330);
  EXPECT_EQ(s.ChartSlot[16], 4237);
}

TEST_F(ToflF00, TwoBandEntrySwitchesChartsAt6000WithoutAJump) {
  s.PressAltFt = 5999.999;
  const double below = EntryTwoBandsLoHi(ChartTOFLF00Lo, ChartTOFLF00Hi);
  s.PressAltFt = 6000;
  const double at = EntryTwoBandsLoHi(ChartTOFLF00Lo, ChartTOFLF00Hi);
  EXPECT_EQ(at, 7330);
  // At 5999.999 ft the answer is a millionth of the way from band 6000 towards band 5000, so 0.001
  // ft of tolerance covers bands up to 1000 ft apart.
  EXPECT_NEAR(below, at, 0.001);
  s.PressAltFt = 14000; // the upper band 15000 is not held and enters with weight 0
  EXPECT_EQ(EntryTwoBandsLoHi(ChartTOFLF00Lo, ChartTOFLF00Hi), 13730);
}

// Reads the row slots and not ChartResult, so no weight is needed. Band 6000 is swept through both
// charts.
TEST(ToflF00Sweep, FiniteAndLongerThanZeroEverywhere) {
  ResetState();
  const struct {
    void (*chart)(double);
    int lo, hi;
  } charts[] = {{ChartTOFLF00Lo, 0, 6000}, {ChartTOFLF00Hi, 6000, 14000}};
  for (const auto &c : charts) {
    for (int band = c.lo; band <= c.hi; band += 1000) {
      for (double T = -60; T <= 60; T += 0.5) {
        State().OATDegC = T;
        c.chart(band);
        for (double v : State().ChartSlot) {
          ASSERT_TRUE(std::isfinite(v));
          ASSERT_GT(v, 2000) << band << " " << T;
        }
      }
    }
  }
}

// A temperature that is not finite must end in an exception instead of a NaN distance. Infinity is
// tried on the low chart and NaN on the high one.
TEST(ToflF00Sweep, InfiniteTemperatureRaisesTheArithmeticFault) {
  ResetState();
  State().OATDegC = INFINITY;
  EXPECT_THROW(ChartTOFLF00Lo(0), ChartArithmeticFault);
  State().OATDegC = NAN;
  EXPECT_THROW(ChartTOFLF00Hi(14000), ChartArithmeticFault);
}

} // namespace
} // namespace zarn
