// The contaminated landing-distance charts still missing show no figures: every
// band and weight row holds the off-chart mark, so every contaminated landing
// ends off the chart; the bands the charts hold and the 6000-ft seam are kept.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "landing/contaminated_landing.h"
#include "landing/landing_go.h"
#include "landing/mdl_ld_cntam.h"

namespace zarn {
namespace {

TEST(ContaminatedLandingShipped, ChartsHoldTheirBandsAtTheOffChartMark) {
  ResetState();
  PerformanceState &s = State();
  s.OATDegC = 15;
  s.GrossWeightLb = 30000;
  struct {
    void (*chart)(double);
    double from, to;
  } charts[] = {
      {ChartLandDistCntam2Lo, 0, 6000}, {ChartLandDistCntam2Hi, 6000, 10000},
      {ChartLandDistCntam3Lo, 0, 6000}, {ChartLandDistCntam3Hi, 6000, 10000},
      {ChartLandDistCntam4Lo, 0, 6000}, {ChartLandDistCntam4Hi, 6000, 10000},
  };
  for (const auto &c : charts) {
    for (double band = -1000; band <= 11000; band += 1000) {
      s.ChartResult = 5;
      c.chart(band);
      const bool held = band >= c.from && band <= c.to;
      EXPECT_EQ(s.ChartResult, held ? 999999 : 0) << c.from << " chart, band " << band;
    }
  }
}

TEST(ContaminatedLandingShipped, EveryContaminatedLandingIsOffTheChart) {
  for (int condition : {2, 3, 4}) {
    for (const char *alt : {"0", "5999", "6000", "10000"}) {
      SCOPED_TRACE(testing::Message() << condition << " at " << alt << " ft");
      ResetState();
      State().LandingRunwayCondition = condition;
      LandingGoInput in;
      in.box = {"", alt, "90", "16500", "-2", "29.92", "-5", "90", "20", "20000"};
      in.ask_operative = true;
      const LandingGoOutput out = LandingGo(in);
      EXPECT_FALSE(out.faulted) << out.output_a;
      EXPECT_TRUE(out.off_chart) << out.output_a << out.output_b;
      EXPECT_EQ(out.warning, "Off the Landing Chart!");
    }
  }
}

} // namespace
} // namespace zarn
