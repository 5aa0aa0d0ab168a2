// Chart fills kept within one Go: a fill asked again leaves the slots a
// fresh fill leaves, bit for bit, without evaluating its curves; anything
// else that tells two fills apart (curves, first slot, order, argument)
// evaluates them; nothing is kept outside a Go or from one Go to the next.
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "core/chart.h"
#include "core/performance_state.h"

namespace zarn {
namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Slot k of band b: a cubic in T with a breakpoint at 0, uneven from slot to
// slot and band to band. The cubic term of +0 for T <= 0 makes the sign of a
// zero argument show in the result.
struct Table {
  static constexpr int kBands = 3;
  double bp[1] = {0};
  Piece pieces[kBands][17][2];
  Curve curves[kBands][17];
  Band bands[kBands];
  ChartTable chart;
  explicit Table(double scale) {
    for (int b = 0; b < kBands; ++b) {
      for (int k = 0; k < 17; ++k) {
        const double c0 = scale * (1000 * b + 3 * k * k) + 0.1;
        pieces[b][k][0] = {c0, 0.37 + k, 0.011 * b, 0, 0};
        pieces[b][k][1] = {-0.0, 0.29 * k, 0.013 * k, 1e-4 * (k + 1), 3e-7 * b};
        curves[b][k] = Curve{bp, pieces[b][k]};
      }
      bands[b] = Band{1000.0 * b, 0, curves[b]};
    }
    chart = ChartTable{bands, InterpWeight};
  }
};

class KeptFills : public ::testing::Test {
protected:
  void SetUp() override {
    ResetState();
    KeptChartFills::Allow(true);
  }
  void TearDown() override { KeptChartFills::Allow(true); }

  /// The slots and result a fresh evaluation of `t` leaves, from the given
  /// state; the state is left as it was.
  static PerformanceState Fresh(const ChartTable &t, double band, const PerformanceState &from) {
    PerformanceState &s = State();
    const PerformanceState keep = s;
    s = from;
    KeptChartFills::Allow(false);
    {
      const KeptChartFills none;
      EvaluateChart(t, band);
    }
    KeptChartFills::Allow(true);
    PerformanceState out = s;
    s = keep;
    return out;
  }
  static void ExpectSameBlock(const PerformanceState &got, const PerformanceState &want) {
    for (int k = 0; k < 17; ++k)
      EXPECT_TRUE(SameBits(got.ChartSlot[k], want.ChartSlot[k])) << "slot " << k;
    EXPECT_TRUE(SameBits(got.ChartResult, want.ChartResult));
  }
  /// Curves evaluated by `f`.
  template <typename F> static unsigned long long Curves(F f) {
    const unsigned long long before = CurveEvaluationCount();
    f();
    return CurveEvaluationCount() - before;
  }
};

TEST_F(KeptFills, ABandAskedAgainIsStoredBitForBitAndInterpolatedAtTheNewWeight) {
  static const Table t(1);
  PerformanceState &s = State();
  const KeptChartFills go;
  s.OATDegC = 23.7;
  s.GrossWeightLb = 33333;
  EXPECT_EQ(Curves([] { EvaluateChart(t.chart, 1000); }), 17u);
  for (double w : {35650.0, 30123.4, 21000.0, 20000.0}) {
    SCOPED_TRACE(w);
    s.ChartSlot.fill(-1); // whatever the last user left
    s.GrossWeightLb = w;
    const PerformanceState want = Fresh(t.chart, 1000, s);
    EXPECT_EQ(Curves([] { EvaluateChart(t.chart, 1000); }), 0u);
    ExpectSameBlock(s, want);
  }
}

TEST_F(KeptFills, WhatTellsFillsApartEvaluatesThem) {
  static const Table t(1), same_contents(1);
  PerformanceState &s = State();
  s.GrossWeightLb = 28500;
  const KeptChartFills go;
  s.OATDegC = 12;
  EvaluateChart(t.chart, 1000);
  struct Case {
    const char *name;
    const ChartTable *chart;
    double band, oat;
  } cases[] = {
      {"another band", &t.chart, 2000, 12},
      {"another temperature", &t.chart, 1000, 12.000000000000002},
      {"a table of equal contents elsewhere", &same_contents.chart, 1000, 12},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    s.OATDegC = c.oat;
    const PerformanceState want = Fresh(*c.chart, c.band, s);
    EXPECT_EQ(Curves([&] { EvaluateChart(*c.chart, c.band); }), 17u);
    ExpectSameBlock(s, want);
  }

  // The same curves into other slots or summed in the other order.
  const std::span<const Curve> rows(t.curves[1], 15);
  s.OATDegC = 31;
  FillSlots(rows, 1, s.OATDegC, SumOrder::HighFirst);
  EXPECT_EQ(Curves([&] { FillSlots(rows, 1, s.OATDegC, SumOrder::HighFirst); }), 0u);
  EXPECT_EQ(Curves([&] { FillSlots(rows, 2, s.OATDegC, SumOrder::HighFirst); }), 15u);
  EXPECT_EQ(Curves([&] { FillSlots(rows, 1, s.OATDegC, SumOrder::LowFirst); }), 15u);
  const double low_first = s.ChartSlot[7];
  FillSlots(rows, 1, s.OATDegC, SumOrder::HighFirst);
  FillSlots(rows, 1, s.OATDegC, SumOrder::LowFirst);
  EXPECT_TRUE(SameBits(s.ChartSlot[7], low_first));
}

TEST_F(KeptFills, MinusZeroIsAnotherArgumentThanPlusZero) {
  // Every term of c4·T⁴ + c3·T³ + c2·T² + c1·T + c0 is a zero with the sign
  // of T, so the sum is too.
  constexpr Piece pc[] = {{-0.0, 2, -3, 4, -5}};
  static const Curve curves[] = {Curve{{}, pc}};
  PerformanceState &s = State();
  const KeptChartFills go;
  FillSlots(curves, 3, 0.0, SumOrder::HighFirst);
  EXPECT_FALSE(std::signbit(s.ChartSlot[3]));
  FillSlots(curves, 3, -0.0, SumOrder::HighFirst);
  EXPECT_TRUE(std::signbit(s.ChartSlot[3]));
  FillSlots(curves, 3, 0.0, SumOrder::HighFirst);
  EXPECT_FALSE(std::signbit(s.ChartSlot[3]));
}

TEST_F(KeptFills, SlotsOutsideTheFillKeepWhatTheLastUserLeft) {
  static const Table t(1);
  PerformanceState &s = State();
  const std::span<const Curve> rows(t.curves[2], 15);
  const KeptChartFills go;
  s.OATDegC = -7;
  FillSlots(rows, 1, s.OATDegC, SumOrder::HighFirst);
  s.ChartSlot.fill(42);
  FillSlots(rows, 1, s.OATDegC, SumOrder::HighFirst);
  EXPECT_EQ(s.ChartSlot[0], 42);
  EXPECT_EQ(s.ChartSlot[16], 42);
  EXPECT_NE(s.ChartSlot[1], 42);
}

TEST_F(KeptFills, NothingIsKeptOutsideAGoNorFromOneGoToTheNext) {
  // A table regenerated between two Gos: the second sees the new contents.
  static Table t(1);
  PerformanceState &s = State();
  s.OATDegC = 5;
  s.GrossWeightLb = 25000;
  EXPECT_EQ(Curves([] {
              EvaluateChart(t.chart, 0);
              EvaluateChart(t.chart, 0);
            }),
            34u);
  {
    const KeptChartFills go;
    EvaluateChart(t.chart, 0);
  }
  EXPECT_EQ(Curves([] { EvaluateChart(t.chart, 0); }), 17u) << "after the Go";
  for (auto &band : t.pieces)
    for (auto &slot : band)
      slot[1].c0 += 1;
  const PerformanceState want = Fresh(t.chart, 0, s);
  const KeptChartFills next;
  EXPECT_EQ(Curves([] { EvaluateChart(t.chart, 0); }), 17u);
  ExpectSameBlock(s, want);
}

TEST_F(KeptFills, OffEveryFillIsEvaluated) {
  static const Table t(1);
  State().OATDegC = 9;
  KeptChartFills::Allow(false);
  const KeptChartFills go;
  EvaluateChart(t.chart, 0);
  EXPECT_EQ(Curves([] { EvaluateChart(t.chart, 0); }), 17u);
}

TEST_F(KeptFills, MoreFillsThanPlacesStillGiveFreshValues) {
  static const Table t(1);
  PerformanceState &s = State();
  s.GrossWeightLb = 27777;
  const KeptChartFills go;
  struct Block {
    std::array<double, 17> slots;
    double result;
  };
  std::vector<Block> want;
  for (int i = 0; i < 5000; ++i) {
    s.OATDegC = -50 + 0.02 * i;
    const PerformanceState fresh = Fresh(t.chart, 1000.0 * (i % 3), s);
    want.push_back({fresh.ChartSlot, fresh.ChartResult});
    EvaluateChart(t.chart, 1000.0 * (i % 3));
  }
  for (int i = 0; i < 5000; ++i) {
    s.OATDegC = -50 + 0.02 * i;
    EvaluateChart(t.chart, 1000.0 * (i % 3));
    for (int k = 0; k < 17; ++k)
      ASSERT_TRUE(SameBits(s.ChartSlot[k], want[i].slots[k])) << i << " slot " << k;
    ASSERT_TRUE(SameBits(s.ChartResult, want[i].result)) << i;
  }
}

TEST_F(KeptFills, AProcedureGetsBackWhatItKeptUnderItsKeyWithinTheGoOnly) {
  static const int owner = 0, other_owner = 0;
  PerformanceState &s = State();
  double extra = -1;
  for (int k = 0; k < 17; ++k)
    s.ChartSlot[k] = 0.5 + k;
  KeepSlots(&owner, 1, 2, 3, 5, 7.25);
  EXPECT_FALSE(RestoreKeptSlots(&owner, 1, 2, extra)) << "kept outside a Go";
  {
    const KeptChartFills go;
    KeepSlots(&owner, 1, 2, 3, 5, 7.25);
    s.ChartSlot.fill(42);
    struct Case {
      const char *name;
      const void *owner;
      double a, b;
    } others[] = {{"another owner", &other_owner, 1, 2},
                  {"another first argument", &owner, 1.0000000000000002, 2},
                  {"another second argument", &owner, 1, -2},
                  {"the arguments swapped", &owner, 2, 1}};
    for (const Case &c : others) {
      SCOPED_TRACE(c.name);
      EXPECT_FALSE(RestoreKeptSlots(c.owner, c.a, c.b, extra));
      EXPECT_EQ(extra, -1);
    }
    ASSERT_TRUE(RestoreKeptSlots(&owner, 1, 2, extra));
    EXPECT_EQ(extra, 7.25);
    for (int k = 0; k < 17; ++k)
      EXPECT_EQ(s.ChartSlot[k], k >= 3 && k < 8 ? 0.5 + k : 42) << "slot " << k;

    KeepSlots(&owner, 0.0, 0, 0, 1, 1);
    EXPECT_FALSE(RestoreKeptSlots(&owner, -0.0, 0, extra)) << "-0 is another argument";
  }
  EXPECT_FALSE(RestoreKeptSlots(&owner, 1, 2, extra)) << "after the Go";
  const KeptChartFills next;
  EXPECT_FALSE(RestoreKeptSlots(&owner, 1, 2, extra)) << "in the next Go";
  KeptChartFills::Allow(false);
  const KeptChartFills off;
  KeepSlots(&owner, 1, 2, 3, 5, 7.25);
  EXPECT_FALSE(RestoreKeptSlots(&owner, 1, 2, extra)) << "keeping off";
}

} // namespace
} // namespace zarn
