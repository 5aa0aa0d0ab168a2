// The slush-group, compacted-snow and wet-ice landing-distance charts: every
// statement of their catalogues (ladders and given pieces, telling and edge
// values, joins, the rows' order and spacing, rises with temperature and
// altitude, the squared terms and their places, the listed slopes, end slopes,
// distinct pieces per row), through the real evaluator and the charts with
// their weight interpolation.
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/performance_state.h"
#include "landing_charts/landing_chart_tables.h"
#include "landing_charts/mdl_ld_cntam/ld_cntam_charts.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

using nlohmann::json;
using test::Num;

// A chart run at a band, OATDegC and GrossWeightLb: its ChartResult.
test::EntryRunner ChartEntry(void (*f)(double)) {
  return [f](const json &in, const std::string &) {
    ResetState();
    PerformanceState &s = State();
    s.OATDegC = Num(in["OATDegC"]);
    s.GrossWeightLb = Num(in["GrossWeightLb"]);
    f(Num(in["Band"]));
    return s.ChartResult;
  };
}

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
  p.entries[lower_name] = ChartEntry(lower_chart);
  p.entries[upper_name] = ChartEntry(upper_chart);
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

test::ChartProof WetIceProof() {
  return PairProof(LdCntam4LoCurves(), LdCntam4HiCurves(), "ld_cntam4_lo", ChartLandDistCntam4Lo,
                   "ld_cntam4_hi", ChartLandDistCntam4Hi);
}

TEST(WetIceLandingDistanceCharts, EveryStatementOfTheLowerChartHolds) {
  test::ProveCatalogue("ld_cntam4_lo", WetIceProof());
}

TEST(WetIceLandingDistanceCharts, EveryStatementOfTheUpperChartHolds) {
  test::ProveCatalogue("ld_cntam4_hi", WetIceProof());
}

test::ChartProof CompactedSnowProof() {
  return PairProof(LdCntam3LoCurves(), LdCntam3HiCurves(), "ld_cntam3_lo", ChartLandDistCntam3Lo,
                   "ld_cntam3_hi", ChartLandDistCntam3Hi);
}

TEST(CompactedSnowLandingDistanceCharts, EveryStatementOfTheLowerChartHolds) {
  test::ProveCatalogue("ld_cntam3_lo", CompactedSnowProof());
}

TEST(CompactedSnowLandingDistanceCharts, EveryStatementOfTheUpperChartHolds) {
  test::ProveCatalogue("ld_cntam3_hi", CompactedSnowProof());
}

} // namespace
} // namespace zarn
