// Brake-energy-limited takeoff weight, flaps 0: every statement of its
// catalogue against the shipped table and procedure, the correction rates,
// and the order of the stages.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/flaps00_internal.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

using nlohmann::json;
using test::Num;

double Limit(double alt_ft, double oat_c, double slope_pct, double wind_kt) {
  ResetState();
  PerformanceState &s = State();
  s.PressAltFt = alt_ft;
  s.OATDegC = oat_c;
  s.RunwaySlopePct = slope_pct;
  s.HeadwindKt = wind_kt;
  BrakeEnergyWtF00();
  EXPECT_EQ(s.ChartResult, s.TOWLimitLb[3]);
  return s.TOWLimitLb[3];
}

TEST(BrakeEnergyChart, EveryCatalogueStatementHolds) {
  test::ChartProof p{BrakeEnergyRowCurves(), {}, {}};
  p.entries["BrakeEnergyWtF00"] = [](const json &in, const std::string &) {
    return Limit(Num(in["PressAltFt"]), Num(in["OATDegC"]), Num(in["RunwaySlopePct"]),
                 Num(in["HeadwindKt"]));
  };
  test::ProveCatalogue("brake_energy_f00", p);
}

TEST(BrakeEnergyRates, ValuesTheStagesUse) {
  const struct {
    BrakeEnergyRate rate;
    double weight, value;
  } cases[] = {
      {BrakeEnergyRate::Bd1, 33299.44, -118.7933},
      {BrakeEnergyRate::Bd2, 33418.23, -34.9545},
      {BrakeEnergyRate::Bu1, 33299.44, -207.3423},
      {BrakeEnergyRate::Bu2, 33092.10, 331.7067},
      {BrakeEnergyRate::Bh, 33299.44, 70.2679},
      {BrakeEnergyRate::Bt, 33299.44, 212.2139},
      {BrakeEnergyRate::Bt, 33257.95, 212.0477},
      {BrakeEnergyRate::Bh, 33435.71, 70.8160},
      {BrakeEnergyRate::Bt, 36230.94, 218.5995},
      {BrakeEnergyRate::Bu1, 30705.21, -69.2363},
      {BrakeEnergyRate::Bt, 30705.21, 204.4324},
      // a weight on a breakpoint takes the piece above: −18.94, not −18.97
      {BrakeEnergyRate::Bd2, 31086.72, -18.94},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.rate) << " at " << c.weight);
    // the weights are shown to two decimals, so allow for the rate's slope
    EXPECT_NEAR(BrakeEnergyRateAt(c.rate, c.weight), c.value, 0.006);
  }
  EXPECT_EQ(BrakeEnergyRateAt(BrakeEnergyRate::Bd2, 31086.71), -18.97);
}

TEST(BrakeEnergyRates, SignsAndRangesOver15000To40000Lb) {
  struct Range {
    double lo = 1e9, hi = -1e9;
    void Add(double v) { lo = std::min(lo, v), hi = std::max(hi, v); }
  } bd2, bu2, bh, bt;
  for (double w = 15000; w <= 40000; w += 0.5) {
    SCOPED_TRACE(w);
    ASSERT_EQ(BrakeEnergyRateAt(BrakeEnergyRate::Bd1, w) > 0, w < 26276.87);
    ASSERT_EQ(BrakeEnergyRateAt(BrakeEnergyRate::Bu1, w) > 0, w < 29263.79);
  }
  // the stated ranges are those of a 10-lb grid: just below 35174.8 lb the
  // uphill rate beyond one percent peaks at 361.08, between two grid weights
  for (double w = 15000; w <= 40000; w += 10) {
    bd2.Add(BrakeEnergyRateAt(BrakeEnergyRate::Bd2, w));
    bu2.Add(BrakeEnergyRateAt(BrakeEnergyRate::Bu2, w));
    bh.Add(BrakeEnergyRateAt(BrakeEnergyRate::Bh, w));
    bt.Add(BrakeEnergyRateAt(BrakeEnergyRate::Bt, w));
  }
  const struct {
    const char *name;
    Range r;
    double lo, hi;
  } ranges[] = {{"Bd2", bd2, -139.2, -9.2},
                {"Bu2", bu2, 82.1, 360.9},
                {"Bh", bh, 53.0, 79.0},
                {"Bt", bt, 87.3, 222.0}};
  for (const auto &c : ranges) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.r.lo, c.lo, 0.05);
    EXPECT_NEAR(c.r.hi, c.hi, 0.05);
  }
}

TEST(BrakeEnergyLimit, CapComesLastAndOnlyFromAbove) {
  // 0 ft, 15 °C: 36230.94 before the cap; a 10-kt tailwind takes Bt there
  EXPECT_EQ(Limit(0, 15, 0, 0), 35650);
  EXPECT_NEAR(Limit(0, 15, 0, -10), 34044.95, 0.005);
  // a limit far below the lowest takeoff weight is stored as computed
  const double hot_high = Limit(14000, 200, 0, 0);
  EXPECT_LT(hot_high, State().MinTakeoffWeightLb);
  EXPECT_EQ(hot_high, State().ChartSlot[15]);
  // the cap is strict: a limit of exactly the maximum stays as it is
  ResetState();
  State().MaxTakeoffWeightLb = Limit(6000, 20, 0, 0);
  const double cap = State().MaxTakeoffWeightLb;
  State().PressAltFt = 6000;
  State().OATDegC = 20;
  BrakeEnergyWtF00();
  EXPECT_EQ(State().TOWLimitLb[3], cap);
}

TEST(BrakeEnergyLimit, TouchesOnlyItsSlotsAndItsLimit) {
  ResetState();
  PerformanceState &s = State();
  s.ChartSlot.fill(-7);
  s.TOWLimitLb[1] = s.TOWLimitLb[2] = s.TOWLimitLb[4] = 11;
  s.PressAltFt = 3500;
  s.OATDegC = 25;
  s.GrossWeightLb = 1e9; // not read
  BrakeEnergyWtF00();
  EXPECT_EQ(s.ChartSlot[0], -7);
  EXPECT_EQ(s.ChartSlot[16], -7);
  for (int k = 1; k <= 15; ++k)
    EXPECT_EQ(s.ChartSlot[k], EvaluateCurve(*BrakeEnergyRowCurves()[k - 1].curve, 25,
                                            BrakeEnergyRowCurves()[k - 1].order));
  EXPECT_EQ(s.TOWLimitLb[1], 11);
  EXPECT_EQ(s.TOWLimitLb[2], 11);
  EXPECT_EQ(s.TOWLimitLb[4], 11);
  EXPECT_EQ(s.TOWLimitLb[3], 0.5 * (s.ChartSlot[4] + s.ChartSlot[5]));
}

TEST(BrakeEnergyLimit, RowPieceOnABreakpointIsThePieceAbove) {
  // 7000-ft row at exactly −15.3 °C: the second piece, 34222.466 − 75.722457·T − 0.19355513·T²
  const double T = -15.3;
  Limit(7000, T, 0, 0);
  EXPECT_NEAR(State().ChartSlot[8], 34222.466 - 75.722457 * T - 0.19355513 * T * T, 1e-9);
}

} // namespace
} // namespace zarn
