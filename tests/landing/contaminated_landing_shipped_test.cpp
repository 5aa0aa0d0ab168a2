// The contaminated landing-distance charts as shipped: each answers its own
// bands only, a lower and an upper chart agree on the 6000-ft seam, and
// landings on slush, compacted snow and wet ice give figures.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/performance_state.h"
#include "landing/contaminated_landing.h"
#include "landing/landing_go.h"
#include "landing/mdl_ld_cntam.h"

namespace zarn {
namespace {

// Every chart answers its own bands only, with figures there.
TEST(ContaminatedLandingShipped, ChartsHoldTheirBands) {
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
    for (double band = -1000; band <= 11000; band += 500) {
      s.ChartResult = 5;
      c.chart(band);
      const bool held = band >= c.from && band <= c.to && static_cast<int>(band) % 1000 == 0;
      if (!held)
        EXPECT_EQ(s.ChartResult, 0) << c.from << " chart, band " << band;
      else // 30000 lb at 15 degC: from 4918 ft on compacted snow at sea level to 14356 on wet ice at 10000 ft
        EXPECT_TRUE(s.ChartResult > 4500 && s.ChartResult < 16000) << c.from << " chart, band " << band;
    }
  }
  using ChartFn = void (*)(double);
  for (auto [lower, upper] : {std::pair<ChartFn, ChartFn>{ChartLandDistCntam2Lo, ChartLandDistCntam2Hi},
                              std::pair<ChartFn, ChartFn>{ChartLandDistCntam3Lo, ChartLandDistCntam3Hi},
                              std::pair<ChartFn, ChartFn>{ChartLandDistCntam4Lo, ChartLandDistCntam4Hi}}) {
    for (double oat : {-60.0, -20.0, 15.0, 45.0}) { // one band 6000 for both charts
      s.OATDegC = oat;
      lower(6000);
      const double lo = s.ChartResult;
      upper(6000);
      EXPECT_EQ(s.ChartResult, lo) << oat;
    }
  }
}

// Windy, sloped and cold, across both charts of slush and of compacted snow.
TEST(ContaminatedLandingShipped, SlushAndCompactedSnowLandingsGiveFigures) {
  for (auto [condition, alt] : {std::pair{2, "0"}, {2, "5999"}, {2, "6000"}, {2, "10000"}, {3, "0"}, {3, "5999"},
                                {3, "6000"}, {3, "10000"}}) {
    SCOPED_TRACE(testing::Message() << condition << " at " << alt << " ft");
    ResetState();
    State().LandingRunwayCondition = condition;
    LandingGoInput in;
    in.box = {"", alt, "90", "16500", "-2", "29.92", "-5", "90", "20", "20000"};
    in.ask_operative = true;
    const LandingGoOutput out = LandingGo(in);
    EXPECT_FALSE(out.faulted) << out.output_a;
    EXPECT_FALSE(out.off_chart) << out.output_a << out.output_b;
  }
}

// A wet-ice or compacted-snow landing, calm, level, anti-skid operative, at
// 30000 lb and 15 degC: the stated 15-degC rows of 30000 lb (row 7), between
// two bands in proportion to the altitude; the field length is the distance
// in whole feet over 0.6.
TEST(ContaminatedLandingShipped, WetIceAndCompactedSnowLandingsFollowTheStatedRows) {
  struct {
    int condition;
    const char *alt, *distance, *field_length;
  } cases[] = {
      {4, "0", "Landing Distance .....  10664 (ft)\r\n", "Land. Field Length ...  17773 (ft)\r\n"},
      {4, "1000", "Landing Distance .....  10963 (ft)\r\n", "Land. Field Length ...  18272 (ft)\r\n"},
      // Bands 4000 and 5000 half and half: (11962 + 12324.8) / 2 = 12143.4.
      {4, "4500", "Landing Distance .....  12143 (ft)\r\n", "Land. Field Length ...  20238 (ft)\r\n"},
      // 12324.8 + 0.999 * (12691.8 - 12324.8) = 12691.433.
      {4, "5999", "Landing Distance .....  12691 (ft)\r\n", "Land. Field Length ...  21152 (ft)\r\n"},
      // From 6000 ft the upper chart: band 6000 alone (the lower chart's rows), then half and
      // half with band 7000, (12691.8 + 13078.7) / 2 = 12885.25; band 10000 alone.
      {4, "6000", "Landing Distance .....  12692 (ft)\r\n", "Land. Field Length ...  21153 (ft)\r\n"},
      {4, "6500", "Landing Distance .....  12885 (ft)\r\n", "Land. Field Length ...  21475 (ft)\r\n"},
      {4, "10000", "Landing Distance .....  14356 (ft)\r\n", "Land. Field Length ...  23927 (ft)\r\n"},
      // Compacted snow: 4918.0 at sea level, (5536.3 + 5707.0) / 2 = 5621.65 at 4500 ft,
      // 5707.0 + 0.999 * (5884.2 - 5707.0) = 5884.02 at 5999 ft; from 6000 ft the upper
      // chart, (5884.2 + 6069.0) / 2 = 5976.6 at 6500 ft, 6672.0 at 10000 ft.
      {3, "0", "Landing Distance ......  4918 (ft)\r\n", "Land. Field Length ....  8197 (ft)\r\n"},
      {3, "4500", "Landing Distance ......  5622 (ft)\r\n", "Land. Field Length ....  9370 (ft)\r\n"},
      {3, "5999", "Landing Distance ......  5884 (ft)\r\n", "Land. Field Length ....  9807 (ft)\r\n"},
      {3, "6000", "Landing Distance ......  5884 (ft)\r\n", "Land. Field Length ....  9807 (ft)\r\n"},
      {3, "6500", "Landing Distance ......  5977 (ft)\r\n", "Land. Field Length ....  9962 (ft)\r\n"},
      {3, "10000", "Landing Distance ......  6672 (ft)\r\n", "Land. Field Length ...  11120 (ft)\r\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.condition << " at " << c.alt << " ft");
    ResetState();
    State().TailNumber = "ZR-001";
    State().LandingRunwayCondition = c.condition;
    LandingGoInput in;
    in.box = {"", c.alt, "90", "16000", "0", "29.92", "15", "0", "0", "30000"};
    in.ask_operative = true;
    const LandingGoOutput out = LandingGo(in);
    ASSERT_FALSE(out.faulted) << out.output_a;
    EXPECT_FALSE(out.off_chart) << out.output_a << out.output_b;
    EXPECT_NE(out.output_a.find(std::string(c.distance) + c.field_length), std::string::npos) << out.output_a;
  }
}

} // namespace
} // namespace zarn
