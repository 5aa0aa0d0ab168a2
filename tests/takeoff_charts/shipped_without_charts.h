#pragma once
// The conditions a takeoff module is swept over while its chart tables still
// hold only the off-chart marks: every altitude band, tail- and headwind,
// both slopes and anti-ice, at 15 degC and the lightest row. The body checks
// that no figure a takeoff could use comes out.
#include <gtest/gtest.h>

#include "core/performance_state.h"

namespace zarn::test {

/// The longest runway length the takeoff form accepts.
inline constexpr double kLongestRunwayFt = 18000;

template <typename Body> void ForEachTakeoffCondition(Body body) {
  for (double alt = 0; alt <= 14000; alt += 500)
    for (double wind : {-10.0, 0.0, 20.0})
      for (double slope : {-2.0, 0.0, 2.0})
        for (int eai : {0, 1}) {
          SCOPED_TRACE(testing::Message() << alt << " ft, wind " << wind << " kt, slope " << slope
                                          << " %, anti-ice " << eai);
          ResetState();
          PerformanceState &s = State();
          s.PressAltFt = alt;
          s.OATDegC = 15;
          s.GrossWeightLb = 21000;
          s.HeadwindKt = wind;
          s.RunwaySlopePct = slope;
          s.EAIOn = eai;
          body(s);
        }
}

/// The lower and upper distance charts give the same slots at band 6000 at
/// every temperature (from -60 to 60 degC, every `step`).
inline void ExpectOneBand6000(void (*lower)(double), void (*upper)(double), double step = 2.5) {
  for (double oat = -60; oat <= 60; oat += step) {
    SCOPED_TRACE(oat);
    ResetState();
    State().OATDegC = oat;
    State().GrossWeightLb = 30000;
    lower(6000);
    const auto low = State().ChartSlot;
    upper(6000);
    EXPECT_EQ(State().ChartSlot, low);
  }
}

} // namespace zarn::test
