// The contaminated landing-distance charts still missing (compacted snow, wet
// ice) show no figures: every band and weight row holds the off-chart mark, so
// those landings end off the chart; the bands the charts hold and the 6000-ft
// seam are kept. The slush-group charts are made: a landing on slush gives
// figures.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "landing/contaminated_landing.h"
#include "landing/landing_go.h"
#include "landing/mdl_ld_cntam.h"

namespace zarn {
namespace {

// Every chart answers its own bands only; the slush-group charts give figures,
// the others the off-chart mark.
TEST(ContaminatedLandingShipped, ChartsHoldTheirBands) {
  ResetState();
  PerformanceState &s = State();
  s.OATDegC = 15;
  s.GrossWeightLb = 30000;
  struct {
    void (*chart)(double);
    double from, to;
    bool made;
  } charts[] = {
      {ChartLandDistCntam2Lo, 0, 6000, true},   {ChartLandDistCntam2Hi, 6000, 10000, true},
      {ChartLandDistCntam3Lo, 0, 6000, false},  {ChartLandDistCntam3Hi, 6000, 10000, false},
      {ChartLandDistCntam4Lo, 0, 6000, false},  {ChartLandDistCntam4Hi, 6000, 10000, false},
  };
  for (const auto &c : charts) {
    for (double band = -1000; band <= 11000; band += 500) {
      s.ChartResult = 5;
      c.chart(band);
      const bool held = band >= c.from && band <= c.to && static_cast<int>(band) % 1000 == 0;
      if (!held)
        EXPECT_EQ(s.ChartResult, 0) << c.from << " chart, band " << band;
      else if (c.made)
        EXPECT_TRUE(s.ChartResult > 5000 && s.ChartResult < 12000) << c.from << " chart, band " << band;
      else
        EXPECT_EQ(s.ChartResult, 999999) << c.from << " chart, band " << band;
    }
  }
  for (double oat : {-60.0, -20.0, 15.0, 45.0}) { // one band 6000 for both charts
    s.OATDegC = oat;
    ChartLandDistCntam2Lo(6000);
    const double lo = s.ChartResult;
    ChartLandDistCntam2Hi(6000);
    EXPECT_EQ(s.ChartResult, lo) << oat;
  }
}

TEST(ContaminatedLandingShipped, SlushLandingGivesFigures) {
  for (const char *alt : {"0", "5999", "6000", "10000"}) {
    SCOPED_TRACE(alt);
    ResetState();
    State().LandingRunwayCondition = 2;
    LandingGoInput in;
    in.box = {"", alt, "90", "16500", "-2", "29.92", "-5", "90", "20", "20000"};
    in.ask_operative = true;
    const LandingGoOutput out = LandingGo(in);
    EXPECT_FALSE(out.faulted) << out.output_a;
    EXPECT_FALSE(out.off_chart) << out.output_a << out.output_b;
  }
}

TEST(ContaminatedLandingShipped, CompactedSnowAndWetIceLandingsAreOffTheChart) {
  for (int condition : {3, 4}) {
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
