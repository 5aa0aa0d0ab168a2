// What the wet charts' proofs share: the VR, V1 and distance entries as
// catalogue entries, the bands a chart holds, and a lower and an upper distance
// table joined into one proof.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "core/performance_state.h"
#include "tests/support/chart_catalogue.h"

namespace zarn::test {

/// The entry on a fresh state at the statement's altitude, temperature and
/// weight, on a level runway (no correction at work), giving `result`.
inline EntryRunner EntryOnFreshState(void (*entry)(), double PerformanceState::*result) {
  return [entry, result](const nlohmann::json &in, const std::string &) {
    ResetState();
    PerformanceState &s = State();
    s.PressAltFt = Num(in["PressAltFt"]);
    s.OATDegC = Num(in["OATDegC"]);
    s.GrossWeightLb = Num(in["GrossWeightLb"]);
    entry();
    EXPECT_EQ(s.ChartResult, s.*result);
    return s.*result;
  };
}

/// The VR entry; it leaves VR in the chart block's result too.
inline EntryRunner VREntry(void (*entry)()) { return EntryOnFreshState(entry, &PerformanceState::VRKt); }

/// The V1 entry: on a level runway the slope correction leaves V1 as
/// interpolated, in the chart block's result too.
inline EntryRunner V1AtLevelEntry(void (*entry)()) { return EntryOnFreshState(entry, &PerformanceState::V1Kt); }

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

/// A proof over a lower and an upper takeoff-distance table that share band
/// 6000 (the upper chart's statements read it from the lower table), with the
/// distance entry on a fresh state; `curves` keeps the joined list alive for
/// as long as the proof is used.
inline ChartProof DistancePairProof(std::vector<NamedCurve> &curves, std::span<const NamedCurve> lower,
                                    std::span<const NamedCurve> upper, const std::string &entry, void (*calc)(),
                                    double PerformanceState::*distance) {
  if (curves.empty()) {
    curves.assign(lower.begin(), lower.end());
    curves.insert(curves.end(), upper.begin(), upper.end());
  }
  ChartProof proof{curves, {}, {}};
  proof.entries[entry] = EntryOnFreshState(calc, distance);
  return proof;
}

} // namespace zarn::test
