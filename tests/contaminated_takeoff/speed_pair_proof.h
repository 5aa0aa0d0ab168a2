#pragma once
// The proof of a low and a high flaps-0 contaminated speed chart: their curves
// together (the high chart's statements read the low chart's band 6000), each
// chart as its procedure runs it at the inputs' OATDegC and GrossWeightLb,
// and the curves of the charts their statements compare with.

#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/curve_index.h"
#include "core/performance_state.h"
#include "tests/support/chart_catalogue.h"

namespace zarn::test {

struct SpeedChart {
  std::string procedure;
  void (*run)(double band);
  std::span<const NamedCurve> curves;
};

inline ChartProof SpeedPairProof(std::vector<NamedCurve> &curves, const SpeedChart &low,
                                 const SpeedChart &high,
                                 std::map<std::string, std::span<const NamedCurve>> others) {
  if (curves.empty()) {
    curves.assign(low.curves.begin(), low.curves.end());
    curves.insert(curves.end(), high.curves.begin(), high.curves.end());
  }
  ChartProof p{curves, {}, std::move(others)};
  for (const SpeedChart *c : {&low, &high}) {
    p.entries[c->procedure] = [f = c->run](const nlohmann::json &in, const std::string &) {
      ResetState();
      State().OATDegC = Num(in["OATDegC"]);
      State().GrossWeightLb = Num(in["GrossWeightLb"]);
      f(Num(in["band"]));
      return State().ChartResult;
    };
    p.chart_procedures[c->procedure] = c->run;
  }
  return p;
}

} // namespace zarn::test
