// What the wet VR charts' proofs share: the VR entry as a catalogue entry and
// the bands a chart holds.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/performance_state.h"
#include "tests/support/chart_catalogue.h"

namespace zarn::test {

/// The entry on a fresh state at the statement's altitude, temperature and
/// weight; it leaves VR in the chart block's result too.
inline EntryRunner VREntry(void (*entry)()) {
  return [entry](const nlohmann::json &in, const std::string &) {
    ResetState();
    PerformanceState &s = State();
    s.PressAltFt = Num(in["PressAltFt"]);
    s.OATDegC = Num(in["OATDegC"]);
    s.GrossWeightLb = Num(in["GrossWeightLb"]);
    entry();
    EXPECT_EQ(s.ChartResult, s.VRKt);
    return s.VRKt;
  };
}

/// Every 500 ft from -1000 to 15000: only the whole thousands 0 to 14000 are
/// held; any other band leaves the slots as an earlier chart left them and
/// gives 0, a held one rewrites all 17, each within [least, most] at 15 degC.
inline void ExpectOnlyTheWholeThousandsUpTo14000Held(void (*chart)(double), double least, double most) {
  for (double band = -1000; band <= 15000; band += 500) {
    SCOPED_TRACE(band);
    ResetState();
    State().ChartSlot.fill(-7);
    State().ChartResult = 5;
    State().OATDegC = 15;
    State().GrossWeightLb = 30000;
    chart(band);
    const bool held = band >= 0 && band <= 14000 && static_cast<long>(band) % 1000 == 0;
    EXPECT_EQ(State().ChartResult != 0, held);
    for (double v : State().ChartSlot)
      EXPECT_TRUE(held ? v >= least && v <= most : v == -7) << v;
  }
}

} // namespace zarn::test
