// The dry landing distance charts: every statement of their catalogue (shape
// and counts, given curves, telling and edge values, joins, order by weight
// and altitude, range, the shared 7000-ft band), and bands not held.
#include <gtest/gtest.h>

#include <string>

#include "core/performance_state.h"
#include "landing_charts/landing_chart_tables.h"
#include "landing_charts/dry_landing_distance_charts.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

using Chart = void (*)(double);
using nlohmann::json;
using test::Num;

/// Runs one chart at a band for the inputs of a statement.
double RunChart(Chart chart, const json &in) {
  ResetState();
  PerformanceState &s = State();
  s.OATDegC = Num(in["OATDegC"]);
  s.GrossWeightLb = Num(in["GrossWeightLb"]);
  chart(Num(in["Band"]));
  return s.ChartResult;
}

TEST(DryLandingDistanceCharts, EveryCatalogueStatementHolds) {
  test::ChartProof p{DryLandingDistanceCurves(), {}, {}};
  p.entries["ChartLandDist"] = [](const json &in, const std::string &) {
    return RunChart(Num(in["High"]) == 1 ? ChartLandDistHi : ChartLandDistLo, in);
  };
  p.entries["ChartLandDistLo"] = [](const json &in, const std::string &) {
    return RunChart(ChartLandDistLo, in);
  };
  p.entries["ChartLandDistHi"] = [](const json &in, const std::string &) {
    return RunChart(ChartLandDistHi, in);
  };
  test::ProveCatalogue("dry_landing_distance", p);
}

TEST(DryLandingDistanceCharts, BandNotHeldWritesNothing) {
  struct {
    Chart chart;
    double band;
  } cases[] = {{ChartLandDistLo, 8000},  {ChartLandDistLo, 15000}, {ChartLandDistLo, 500},
               {ChartLandDistLo, -1000}, {ChartLandDistHi, 6000},  {ChartLandDistHi, 15000},
               {ChartLandDistHi, 7500},  {ChartLandDistHi, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.band);
    ResetState();
    PerformanceState &s = State();
    s.ChartSlot.fill(-5);
    s.ChartResult = 99;
    c.chart(c.band);
    EXPECT_EQ(s.ChartResult, 0);
    for (double v : s.ChartSlot)
      EXPECT_EQ(v, -5);
  }
}

} // namespace
} // namespace zarn
