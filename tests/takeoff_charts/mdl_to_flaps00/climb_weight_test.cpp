// Climb-limited takeoff weight, flaps 0: every statement of its catalogue
// against the shipped table and procedure, the choice of curve set and the cap.
#include <cmath>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/flaps00_internal.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

using nlohmann::json;
using test::Num;

double Limit(double alt_ft, double oat_c, int eai) {
  ResetState();
  PerformanceState &s = State();
  s.PressAltFt = alt_ft;
  s.OATDegC = oat_c;
  s.EAIOn = eai;
  ClimbWtF00();
  EXPECT_EQ(s.ChartResult, s.TOWLimitLb[2]);
  return s.TOWLimitLb[2];
}

TEST(ClimbWeightChart, EveryCatalogueStatementHolds) {
  test::ChartProof p{ClimbWeightCurves(), {}, {}};
  p.entries["ClimbWtF00"] = [](const json &in, const std::string &) {
    return Limit(Num(in["PressAltFt"]), Num(in["OATDegC"]), static_cast<int>(Num(in["EAIOn"])));
  };
  test::ProveCatalogue("climb_weight_f00", p);
}

TEST(ClimbWeightLimit, AntiIceOnUpTo5000FtIsTheMaximumTakeoffWeight) {
  for (double h = 0; h <= 5000; h += 250)
    for (double t = -60; t <= 60; t += 7.5) {
      SCOPED_TRACE(testing::Message() << h << " ft, " << t << " °C");
      EXPECT_EQ(Limit(h, t, 1), 35650);
      EXPECT_EQ(State().ChartSlot[6], 36000); // the 5000-ft row before the cap
    }
}

TEST(ClimbWeightLimit, AnyNonZeroAntiIceValueSelectsTheAntiIceSet) {
  for (int eai : {1, 2, -1}) {
    SCOPED_TRACE(eai);
    EXPECT_EQ(Limit(9500, 5, eai), Limit(9500, 5, 1));
  }
  EXPECT_GT(Limit(9500, 5, 0), Limit(9500, 5, 1));
}

TEST(ClimbWeightLimit, CapIsStrictAndThereIsNoLowerBound) {
  // a limit of exactly the maximum takeoff weight stays; a larger one becomes it
  const double at_7000 = Limit(7000, 15, 0);
  ResetState();
  PerformanceState &s = State();
  s.MaxTakeoffWeightLb = at_7000;
  s.PressAltFt = 7000;
  s.OATDegC = 15;
  ClimbWtF00();
  EXPECT_EQ(s.TOWLimitLb[2], at_7000);
  s.MaxTakeoffWeightLb = at_7000 - 0.01;
  ClimbWtF00();
  EXPECT_EQ(s.TOWLimitLb[2], at_7000 - 0.01);
  // hot and high: below the lowest takeoff weight, stored as computed
  EXPECT_LT(Limit(14000, 55, 0), State().MinTakeoffWeightLb);
}

TEST(ClimbWeightLimit, TouchesOnlyItsSlotsAndItsLimit) {
  ResetState();
  PerformanceState &s = State();
  s.ChartSlot.fill(-7);
  s.TOWLimitLb[1] = s.TOWLimitLb[3] = s.TOWLimitLb[4] = 11;
  s.PressAltFt = 15500; // above the rows: the 13000/14000-ft pair extends
  s.OATDegC = 0;
  s.GrossWeightLb = 1e9;
  s.RunwaySlopePct = 2;
  s.HeadwindKt = -10;
  ClimbWtF00();
  EXPECT_EQ(s.ChartSlot[0], -7);
  EXPECT_EQ(s.ChartSlot[16], -7);
  EXPECT_EQ(s.TOWLimitLb[1], 11);
  EXPECT_EQ(s.TOWLimitLb[3], 11);
  EXPECT_EQ(s.TOWLimitLb[4], 11);
  EXPECT_DOUBLE_EQ(s.TOWLimitLb[2], s.ChartSlot[15] + 1.5 * (s.ChartSlot[15] - s.ChartSlot[14]));
}

} // namespace
} // namespace zarn

namespace zarn {
namespace {

TEST(Flaps0LimitTables, EveryRowFiniteAndWellOrderedFromMinus60To60) {
  for (auto curves : {ClimbWeightCurves(), BrakeEnergyRowCurves()}) {
    for (const NamedCurve &nc : curves) {
      SCOPED_TRACE(nc.id);
      for (size_t i = 1; i < nc.curve->bp.size(); ++i)
        EXPECT_LT(nc.curve->bp[i - 1], nc.curve->bp[i]);
      for (double t = -60; t <= 60; t += 0.25) {
        const double v = EvaluateCurve(*nc.curve, t, nc.order);
        ASSERT_TRUE(std::isfinite(v)) << t;
        ASSERT_GT(v, 10000) << t;
        ASSERT_LT(v, 70000) << t;
      }
    }
  }
}

} // namespace
} // namespace zarn
