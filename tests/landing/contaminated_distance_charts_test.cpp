// The slush-group landing-distance charts: every statement of their catalogues
// (ladders and given pieces, telling and edge values, joins, the rows' order and
// spacing, rises with temperature and altitude, the squared terms and end
// slopes), through the real evaluator and the charts with their weight
// interpolation.
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/performance_state.h"
#include "landing/landing_chart_tables.h"
#include "landing/mdl_ld_cntam.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

using nlohmann::json;
using test::Num;

// A lower and an upper chart proven together: the upper chart's statements
// about the band both hold read the lower chart's curves, and its entries go
// through the upper chart's procedure.
test::ChartProof PairProof(std::span<const NamedCurve> lower, std::span<const NamedCurve> upper,
                           const std::string &lower_name, void (*lower_chart)(double),
                           const std::string &upper_name, void (*upper_chart)(double)) {
  static std::map<std::string, std::vector<NamedCurve>> both; // the proof holds a view of it
  std::vector<NamedCurve> &curves = both[upper_name];
  if (curves.empty()) {
    curves.assign(lower.begin(), lower.end());
    curves.insert(curves.end(), upper.begin(), upper.end());
  }
  test::ChartProof p{curves, {}, {}};
  auto chart = [](void (*f)(double)) {
    return [f](const json &in, const std::string &) {
      ResetState();
      PerformanceState &s = State();
      s.OATDegC = Num(in["OATDegC"]);
      s.GrossWeightLb = Num(in["GrossWeightLb"]);
      f(Num(in["Band"]));
      return s.ChartResult;
    };
  };
  p.entries[lower_name] = chart(lower_chart);
  p.entries[upper_name] = chart(upper_chart);
  return p;
}

test::ChartProof SlushGroupProof() {
  return PairProof(LdCntam2LoCurves(), LdCntam2HiCurves(), "ld_cntam2_lo", ChartLandDistCntam2Lo,
                   "ld_cntam2_hi", ChartLandDistCntam2Hi);
}

TEST(SlushGroupLandingDistanceCharts, EveryStatementOfTheLowerChartHolds) {
  test::ProveCatalogue("ld_cntam2_lo", SlushGroupProof());
}

TEST(SlushGroupLandingDistanceCharts, EveryStatementOfTheUpperChartHolds) {
  test::ProveCatalogue("ld_cntam2_hi", SlushGroupProof());
}

} // namespace
} // namespace zarn
