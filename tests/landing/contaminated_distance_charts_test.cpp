// The slush-group landing-distance charts: every statement of their catalogues
// (ladders and given pieces, telling and edge values, joins, the rows' order and
// spacing, rises with temperature and altitude, the squared terms and end
// slopes), through the real evaluator and the charts with their weight
// interpolation.
#include <gtest/gtest.h>

#include <vector>

#include "core/performance_state.h"
#include "landing/landing_chart_tables.h"
#include "landing/mdl_ld_cntam.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

using nlohmann::json;
using test::Num;

test::ChartProof SlushGroupProof() {
  static std::vector<NamedCurve> curves;
  if (curves.empty()) {
    for (const NamedCurve &c : LdCntam2LoCurves())
      curves.push_back(c);
    for (const NamedCurve &c : LdCntam2HiCurves())
      curves.push_back(c);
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
  p.entries["ld_cntam2_lo"] = chart(ChartLandDistCntam2Lo);
  p.entries["ld_cntam2_hi"] = chart(ChartLandDistCntam2Hi);
  return p;
}

TEST(SlushGroupLandingDistanceCharts, EveryStatementOfTheLowerChartHolds) {
  test::ProveCatalogue("ld_cntam2_lo", SlushGroupProof());
}

TEST(SlushGroupLandingDistanceCharts, EveryStatementOfTheUpperChartHolds) {
  test::ProveCatalogue("ld_cntam2_hi", SlushGroupProof());
}

} // namespace
} // namespace zarn
