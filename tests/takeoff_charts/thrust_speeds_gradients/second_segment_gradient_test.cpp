/*
 * Checks the second-segment gradient calculations for flaps 20, 12 and 0. Besides the catalogue
 * proof, direct tests cover the weight rows, the anti-ice threshold, independence from what the
 * chart block held, and the fall of the gradient with weight. Plain rebuilds the calculation from
 * the curve tables, one stage after another, and the stage test compares it bit for bit with the
 * real one, arithmetic faults included, both with and without a KeptChartFills alive.
 */
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "core/chart.h"
#include "takeoff_charts/thrust_speeds_gradients/chart_curves.h"
#include "takeoff_charts/thrust_speeds_gradients/thrust_speeds_gradients.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

using nlohmann::json;
using test::Num;

using Member = void (*)(double, double);

// Ties a catalogue name to the flap setting that selects the curve table and to the calculation
// under test, so that one loop covers all three settings.
struct Flaps {
  const char *chart;
  int flaps;
  Member calc;
} const kMembers[] = {{"second_segment_gradient_f20", 20, CalcSecondSegGradF20},
                      {"second_segment_gradient_f12", 12, CalcSecondSegGradF12},
                      {"second_segment_gradient_f00", 0, CalcSecondSegGradF00}};

test::ChartProof Proof(const Flaps &m) {
  test::ChartProof p{SecondSegmentGradientCurves(m.flaps), {}, {}};
  // The function pointer is captured by value, so the runner does not refer to m after Proof
  // returns.
  p.entries["CalcSecondSegGrad"] = [calc = m.calc](const json &in, const std::string &) {
    ResetState();
    PerformanceState &s = State();
    s.GrossWeightLb = Num(in["GrossWeightLb"]);
    s.HeadwindKt = Num(in["HeadwindKt"]);
    s.EAIOn = static_cast<int>(Num(in["EAIOn"]));
    s.PressAltFt = 7777; // the argument altitude decides, never the field's
    calc(Num(in["altitude"]), Num(in["temperature"]));
    EXPECT_EQ(s.ChartResult, s.SecondSegmentGradientPct);
    return s.SecondSegmentGradientPct;
  };
  return p;
}

TEST(SecondSegmentGradientChart, EveryCatalogueStatementHolds) {
  for (const Flaps &m : kMembers) {
    SCOPED_TRACE(m.chart);
    const test::ChartProof p = Proof(m);
    test::ProveCatalogue(m.chart, p);
  }
}

class SecondSegmentGradient : public ::testing::Test {
protected:
  void SetUp() override {
    ResetState();
    s.GrossWeightLb = 30000;
  }
  PerformanceState &s = State();
};

TEST_F(SecondSegmentGradient, WeightRowsWithoutTwentySevenThousand) {
  CalcSecondSegGradF12(0, 15);
  // The weight rows depend on altitude and temperature but not on the aircraft's own weight, so
  // one copy serves every case.
  const auto rows = s.ChartSlot;
  // 27000 lb has no row of its own and lies halfway between slots 9 and 10. At 35750 lb the pair
  // 35650 and 35450 gives the factor (35650 - 35750) / 200 = -0.5, which extends the line beyond
  // the heaviest row.
  struct Case {
    const char *name;
    double weight, expected;
  } cases[] = {
      {"35450-lb row", 35450, rows[1]},
      {"27000 lb is the mean of 28000 and 26000", 27000, rows[9] - (rows[9] - rows[10]) * 0.5},
      {"20000-lb row", 20000, rows[16]},
      {"above the maximum the first pair extends", 35750, rows[0] - (rows[0] - rows[1]) * -0.5},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    s.GrossWeightLb = c.weight;
    CalcSecondSegGradF12(0, 15);
    EXPECT_DOUBLE_EQ(s.SecondSegmentGradientPct, c.expected);
  }
}

TEST_F(SecondSegmentGradient, AntiIceOnlyStrictlyAboveTheThresholdAndOnlyForOne) {
  // Flaps 0 at 0 ft: the threshold is 10 °C, so 10 °C applies no anti-ice curve.
  CalcSecondSegGradF00(0, 10);
  const double off = s.SecondSegmentGradientPct;
  s.EAIOn = 1;
  CalcSecondSegGradF00(0, 10);
  EXPECT_EQ(s.SecondSegmentGradientPct, off);
  CalcSecondSegGradF20(0, 10); // 9.42 °C threshold: applies
  const double on = s.SecondSegmentGradientPct;
  // Only the value 1 lowers the gradient: with 2 the result is higher again, unlike the
  // final-segment N1 route, where any non-zero value counts.
  s.EAIOn = 2;
  CalcSecondSegGradF20(0, 10);
  EXPECT_GT(s.SecondSegmentGradientPct, on);
}

TEST_F(SecondSegmentGradient, SameArgumentsSameResultWhateverTheBlockHeld) {
  for (const Flaps &m : kMembers) {
    SCOPED_TRACE(m.chart);
    m.calc(3000, 12);
    const double first = s.SecondSegmentGradientPct;
    // Values this large would upset the second result if the calculation read a slot or
    // ChartResult before writing it.
    s.ChartSlot.fill(-1e6);
    s.ChartResult = 1e6;
    m.calc(3000, 12);
    EXPECT_EQ(s.SecondSegmentGradientPct, first);
  }
}

/// The curves of `m`'s table from the one named `first` on, `n` of them.
std::span<const Curve> Curves(const Flaps &m, const std::string &first, std::size_t n) {
  // The span relies on the n curves lying side by side in one array from the named one on, so n
  // must fit the table.
  for (const NamedCurve &c : SecondSegmentGradientCurves(m.flaps))
    if (c.id == first)
      return {c.curve, n};
  ADD_FAILURE() << "no curve " << first;
  return {};
}

/// What a gradient in calm air without anti-ice leaves, stage after stage
/// with every row of the first stage filled and nothing kept.
struct Block {
  bool fault = false;
  std::array<double, 17> slots{};
  double result = 0, gradient = 0;
};
// T is compared with the break temperature at h, and a T equal to it takes the high set. Eight
// altitude rows go in from slot 1 and are interpolated at h; that result, not T, is then the input
// of the 17 weight curves, which fill the block from slot 0 and so overwrite the altitude rows.
// Changing the order of the stages would change what is left in the slots.
Block Plain(const Flaps &m, double h, double T) {
  PerformanceState &s = State();
  // The order in which floating-point terms are added can change the last bits, so each fill uses
  // the order stored with its first curve.
  const auto order = [&](const char *id) {
    for (const NamedCurve &c : SecondSegmentGradientCurves(m.flaps))
      if (std::string(c.id) == id)
        return c.order;
    return SumOrder::HighFirst;
  };
  Block b;
  // A fault skips the remaining stages. The block is copied after the catch, so it shows what the
  // finished stages left, and the gradient keeps its earlier value because it is written last.
  try {
    const bool low = T < EvaluateCurve(Curves(m, "tb", 1)[0], h, order("tb"));
    FillSlots(Curves(m, low ? "low.h0" : "high.h0", 8), 1, T, order(low ? "low.h0" : "high.h0"));
    InterpAltitude2000Ft(h);
    FillSlots(Curves(m, "grad.w35650", 17), 0, s.ChartResult, order("grad.w35650"));
    InterpWeightSecondSegGrad();
    s.SecondSegmentGradientPct = s.ChartResult;
  } catch (const ChartArithmeticFault &) {
    b.fault = true;
  }
  b.slots = s.ChartSlot;
  b.result = s.ChartResult;
  b.gradient = s.SecondSegmentGradientPct;
  return b;
}

// Comparing bytes lets a NaN match the same NaN and tells 0.0 from -0.0; the == operator would do
// neither.
bool SameBits(const Block &a, const Block &b) {
  return a.fault == b.fault && std::memcmp(&a.slots, &b.slots, sizeof a.slots) == 0 &&
         std::memcmp(&a.result, &b.result, sizeof a.result) == 0 &&
         std::memcmp(&a.gradient, &b.gradient, sizeof a.gradient) == 0;
}

// Within a Go and outside one, on the altitude rows, between and beyond
// them, at temperatures up to those at which a curve overflows: the block,
// the result and any arithmetic fault are those of the plain stages.
TEST(SecondSegmentGradientStages, LeaveTheBlockOfEveryRowFilledAndNothingKept) {
  for (const bool in_go : {false, true}) {
    for (const Flaps &m : kMembers) {
      SCOPED_TRACE(::testing::Message() << m.chart << (in_go ? ", in a Go" : ""));
      // When present, this object lives through all the conditions of one flap setting, so fills
      // kept at one altitude or temperature are still there for the next.
      std::optional<KeptChartFills> go;
      if (in_go)
        go.emplace();
      for (double h : {-2500.0, 0.0, 1999.0, 2000.0, 7321.5, 12000.0, 14000.0, 18500.0, 1e200})
        for (double T : {-60.0, -12.5, 0.0, 9.42, 10.0, 23.1, 48.0, 1e60, -1e160, 1e160})
          for (double W : {20500.0, 27000.0, 35650.0}) {
            SCOPED_TRACE(::testing::Message() << h << " ft, " << T << " C, " << W << " lb");
            ResetState();
            State().GrossWeightLb = W;
            State().ChartSlot.fill(-7);
            // Plain and both calls start from this same copy, with -7 in every slot, so a slot
            // that one side fills and the other does not shows as a difference.
            const PerformanceState start = State();
            const Block want = Plain(m, h, T);
            // The second call repeats the first from the same state, so anything kept from the
            // first must give the same bits.
            for (int again = 0; again < 2; ++again) {
              State() = start;
              Block got;
              try {
                m.calc(h, T);
              } catch (const ChartArithmeticFault &) {
                got.fault = true;
              }
              got.slots = State().ChartSlot;
              got.result = State().ChartResult;
              got.gradient = State().SecondSegmentGradientPct;
              ASSERT_TRUE(SameBits(got, want)) << "call " << again;
            }
          }
    }
  }
}

TEST(SecondSegmentGradientSweep, FallsWithWeightFiniteEverywhere) {
  for (const Flaps &m : kMembers) {
    for (double T = -45; T <= 55; T += 5) {
      for (double h = 0; h <= 16000; h += 1000) {
        ResetState();
        PerformanceState &s = State();
        // Starts above any plausible gradient, so the first weight passes.
        double lighter = 1e9;
        // The last weight tried is 35500 lb, since the next step, 35750, passes the limit.
        for (double W = 21000; W <= 35650; W += 250) {
          s.GrossWeightLb = W;
          m.calc(h, T);
          ASSERT_TRUE(std::isfinite(s.SecondSegmentGradientPct));
          // Equal neighbours pass, and 1e-9 leaves room for rounding.
          EXPECT_LE(s.SecondSegmentGradientPct, lighter + 1e-9) << m.chart << " " << T << " " << h;
          lighter = s.SecondSegmentGradientPct;
        }
      }
    }
  }
}

} // namespace
} // namespace zarn
