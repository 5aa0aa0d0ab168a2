// The flaps-0 wet-ice entries on the shipped charts, at 6000 ft where they
// change from the low charts to the high ones. Calm and level, so the
// corrections leave the chart's distance as it is. The tests wait, disabled,
// for the charts they name.
#include <gtest/gtest.h>

#include "contaminated_takeoff/contaminated_entries.h"
#include "core/performance_state.h"

namespace zarn {
namespace {

void Set(double press_alt_ft, double oat_degc, double weight_lb) {
  ResetState();
  PerformanceState &s = State();
  s.RunwayCondition = 4;
  s.FlapIndex = 0;
  s.PressAltFt = press_alt_ft;
  s.OATDegC = oat_degc;
  s.GrossWeightLb = weight_lb;
}

// The two distance charts' band 6000 differs in its 26000-lb row between 0
// and 25 degC, where the low chart changes piece at 10 and 20 degC and the
// high chart at 5 and 15 degC: just below 6000 ft the distance runs into the
// low chart's row, at 6000 ft it is the high chart's, a step of up to
// 12.375 ft. Where the rows agree (5, 12.5 and 20 degC), and at the
// neighbouring rows' weights, there is no step.
// Enabled when the low- and high-band takeoff-distance charts are made.
TEST(WetIceEntriesAsShipped, DISABLED_DistanceStepsAt6000FtOnlyWhereBand6000Differs) {
  const struct {
    double oat_degc, weight_lb, below_ft, at_ft;
  } cases[] = {
      {17.5, 26000, 9830.875, 9818.5},  {22.5, 26000, 9861.5, 9851.5},
      {7.5, 26000, 9805.75, 9806.875},  {5, 26000, 9789, 9789},
      {20, 26000, 9825, 9825},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.oat_degc << " degC, " << c.weight_lb << " lb");
    Set(5999.9999, c.oat_degc, c.weight_lb);
    CalcTOFLCntam4F00();
    EXPECT_NEAR(State().TOFLContamFt, c.below_ft, 0.01);
    Set(6000, c.oat_degc, c.weight_lb);
    CalcTOFLCntam4F00();
    EXPECT_NEAR(State().TOFLContamFt, c.at_ft, 1e-6);
  }
  for (double w : {25000.0, 27000.0}) {
    SCOPED_TRACE(w);
    Set(5999.9999, 17.5, w);
    CalcTOFLCntam4F00();
    const double below = State().TOFLContamFt;
    Set(6000, 17.5, w);
    CalcTOFLCntam4F00();
    EXPECT_NEAR(State().TOFLContamFt, below, 0.01);
  }
}

// VR and V1: both charts of a pair hold band 6000 alike, so there is no step
// at any temperature or weight.
// Enabled when the V1 and VR charts are made.
TEST(WetIceEntriesAsShipped, DISABLED_SpeedsAreContinuousAt6000Ft) {
  const struct {
    void (*entry)();
    double PerformanceState::*result;
  } entries[] = {{CalcV1Cntam4F00, &PerformanceState::ContamV1Kt},
                 {CalcVRCntam4F00, &PerformanceState::ContamVRKt}};
  for (const auto &e : entries)
    for (double oat : {-55.0, -40.0, -7.5, 0.0, 17.5, 35.0, 55.0})
      for (double w : {35650.0, 33500.0, 29000.0, 26000.0, 21000.0}) {
        SCOPED_TRACE(testing::Message() << oat << " degC, " << w << " lb");
        Set(6000, oat, w);
        e.entry();
        const double at = State().*e.result;
        Set(5999.9999, oat, w);
        e.entry();
        EXPECT_NEAR(State().*e.result, at, 0.001);
      }
}

} // namespace
} // namespace zarn
