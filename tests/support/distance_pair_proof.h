// A proof over a lower and an upper takeoff-distance table that share band
// 6000 (the upper chart's statements read it from the lower table), with the
// distance entry run on a fresh state at each statement's altitude,
// temperature and weight: with no wind, slope or anti-ice the corrections
// leave the interpolated distance.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/performance_state.h"
#include "tests/support/chart_catalogue.h"

namespace zarn::test {

/// `curves` keeps the joined list alive for as long as the proof is used.
inline ChartProof DistancePairProof(std::vector<NamedCurve> &curves, std::span<const NamedCurve> lower,
                                    std::span<const NamedCurve> upper, const std::string &entry, void (*calc)(),
                                    double PerformanceState::*distance) {
  if (curves.empty()) {
    curves.assign(lower.begin(), lower.end());
    curves.insert(curves.end(), upper.begin(), upper.end());
  }
  ChartProof proof{curves, {}, {}};
  proof.entries[entry] = [calc, distance](const nlohmann::json &in, const std::string &) {
    ResetState();
    PerformanceState &s = State();
    s.PressAltFt = Num(in["PressAltFt"]);
    s.OATDegC = Num(in["OATDegC"]);
    s.GrossWeightLb = Num(in["GrossWeightLb"]);
    calc();
    return s.*distance;
  };
  return proof;
}

} // namespace zarn::test
