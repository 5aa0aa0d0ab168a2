// Vref and the approach climb speed by weight, runway condition and icing.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "landing_charts/vref.h"

namespace zarn {
namespace {

struct SpeedCase {
  const char *name;
  double weight_lb;
  int condition, eai, sdi;
  double vref_kt, vac_kt;
};

TEST(LandingSpeeds, ByWeightConditionAndIcing) {
  // Icing raises both speeds by a factor of 1.1, applied once even with both systems on: 140
  // becomes 154, not 169.4.
  const SpeedCase cases[] = {
      {"dry 30000 lb: both Vref pieces give 140", 30000, 0, 0, 0, 140, 146.559},
      {"wet uses the dry curves", 30000, 1, 0, 0, 140, 146.559},
      {"dry 34000 lb takes the piece below", 34000, 0, 0, 0, 149.0, 0.00274 * 34000 + 64.402},
      {"dry 35450 lb", 35450, 0, 0, 0, 1.5e-07 * 35450.0 * 35450.0 - 0.008575 * 35450 + 263.38,
       161.56660},
      {"dry 21139.6 lb takes the second approach piece", 21139.6, 0, 0, 0, 0.003 * 21139.6 + 54,
       -2.55032661054601e-08 * 21139.6 * 21139.6 + 0.003949 * 21139.6 + 49.577},
      {"contaminated 25000 lb", 25000, 2, 0, 0, 127, 132},
      {"anti-ice and de-ice together: 1.1 once", 30000, 0, 1, 1, 154, 1.1 * 146.559},
      {"de-ice alone", 25000, 4, 0, 1, 1.1 * 127, 1.1 * 132},
  };
  for (const SpeedCase &c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    PerformanceState &s = State();
    s.GrossWeightLb = c.weight_lb;
    s.RunwayCondition = c.condition;
    s.EAIOn = c.eai;
    s.SDIOn = c.sdi;
    // A marker that no speed can equal. CalcVac has to run before CalcVref here, because CalcVref
    // writes its result to ChartResult and would hide a stray write.
    s.ChartResult = -1;
    CalcVac();
    EXPECT_EQ(s.ChartResult, -1) << "the approach speed leaves the chart block alone";
    CalcVref();
    EXPECT_NEAR(s.VrefKt, c.vref_kt, 1e-9);
    EXPECT_EQ(s.ChartResult, s.VrefKt);
    EXPECT_NEAR(s.ApproachClimbSpeedKt, c.vac_kt, 1e-9);
  }
}

// The curve pieces do not meet at these weights, and each breakpoint belongs to the piece below.
// Vref drops from 149.0 to 145.2 just past 34000 lb and jumps from 147.9 to 152.0 just past 35450
// lb, so turning an inclusive comparison into a strict one would change the speed by about 4 kt.
TEST(LandingSpeeds, DryVrefStepsAtTheTopBreakpoints) {
  ResetState();
  PerformanceState &s = State();
  const auto vref = [&](double w) {
    s.GrossWeightLb = w;
    CalcVref();
    return s.VrefKt;
  };
  EXPECT_NEAR(vref(34000.001), 145.2, 0.05);
  EXPECT_NEAR(vref(34000), 149.0, 1e-9);
  EXPECT_NEAR(vref(35450.001), 152.0, 0.01);
  EXPECT_NEAR(vref(35450), 147.9, 0.05);
}

} // namespace
} // namespace zarn
