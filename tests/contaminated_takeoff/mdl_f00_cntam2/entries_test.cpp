// Flaps-0 slush-group entries on the chart doubles (the charts' 15 degC rows),
// with the real corrections and Vmcg: the bands asked for, the chart chosen,
// the altitude interpolation and the fade to 0 above 10000 ft.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contaminated_takeoff/contaminated_corrections.h"
#include "contaminated_takeoff/mdl_f00_cntam2/mdl_f00_cntam2.h"
#include "core/performance_state.h"
#include "tests/contaminated_takeoff/mdl_f00_cntam2/slush_chart_doubles.h"

namespace zarn {
namespace {

using test::ClearSlushChartCalls;
using test::SlushChartCalls;
using Calls = std::vector<std::string>;

/// Slush, flaps 0, 15 degC, level runway, no wind: no correction changes the
/// distance (and a second pass would not either).
void Set(double press_alt_ft, double weight_lb) {
  ResetState();
  PerformanceState &s = State();
  s.RunwayCondition = 2;
  s.FlapIndex = 0;
  s.PressAltFt = press_alt_ft;
  s.OATDegC = 15;
  s.GrossWeightLb = weight_lb;
  ClearSlushChartCalls();
}

// At 30000 lb (slot 7) the rows give the distance 7363 (band 0), 7804.7
// (1000), 10376 (5000), 11178 (6000, both charts), 12169 (7000), 15472 ft
// (10000); V1 114, 114, 125, 127, 130, 135; VR 137, 137, 139, 140, 140, 141;
// V2 153, 153, 154 from 5000 ft up. No band above 10000 ft is held.
TEST(SlushEntries, InterpolateTheTwoBandsAroundThePressureAltitude) {
  const struct {
    const char *name;
    double press_alt_ft;
    double tofl, v1, vr, v2;
  } cases[] = {
      {"sea level: band 0", 0, 7363, 114, 137, 153},
      {"500 ft: the mean of bands 0 and 1000", 500, 7583.85, 114, 137, 153},
      {"5999.5 ft: the low chart's bands 5000 and 6000", 5999.5, 11177.599, 126.999, 139.9995, 154},
      {"6000 ft: the high chart's band 6000", 6000, 11178, 127, 140, 154},
      {"6500 ft: the mean of bands 6000 and 7000", 6500, 11673.5, 128.5, 140, 154},
      {"10000 ft: band 10000, band 11000 weighs 0", 10000, 15472, 135, 141, 154},
      {"10500 ft: half of band 10000", 10500, 7736, 67.5, 70.5, 77},
      {"11000 ft: no band held", 11000, 0, 0, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Set(c.press_alt_ft, 30000);
    PerformanceState &s = State();
    CalcV2Cntam2F00();
    EXPECT_NEAR(s.ContamV2Kt, c.v2, 1e-9);
    EXPECT_EQ(s.ChartResult, s.ContamV2Kt);
    CalcVRCntam2F00();
    EXPECT_NEAR(s.ContamVRKt, c.vr, 1e-9);
    EXPECT_EQ(s.ChartResult, s.ContamVRKt);
    CalcV1Cntam2F00();
    EXPECT_NEAR(s.ContamV1Kt, c.v1, 1e-9);
    EXPECT_EQ(s.ChartResult, s.ContamV1Kt);
    CalcTOFLCntam2F00();
    EXPECT_NEAR(s.TOFLContamFt, c.tofl, 1e-9);
    // The correction recomputed V1 after the distance.
    EXPECT_NEAR(s.ContamV1Kt, c.v1, 1e-9);
  }
}

TEST(SlushEntries, AskTheLowerBandFirstThenTheBandAboveOfOneChart) {
  const struct {
    double press_alt_ft;
    const char *lo_band, *hi_band, *chart;
  } cases[] = {
      {0, "0", "1000", "Lo"},
      {2999.5, "2000", "3000", "Lo"},
      // the chart is chosen once, by the altitude: the low chart serves band 6000 too
      {5999.99, "5000", "6000", "Lo"},
      {6000, "6000", "7000", "Hi"},
      {10500, "10000", "11000", "Hi"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.press_alt_ft);
    const std::string lo = std::string(" ") + c.chart + " " + c.lo_band;
    const std::string hi = std::string(" ") + c.chart + " " + c.hi_band;
    const struct {
      void (*entry)();
      std::string chart;
    } speeds[] = {{CalcV2Cntam2F00, "V2"}, {CalcVRCntam2F00, "VR"}, {CalcV1Cntam2F00, "V1"}};
    for (const auto &e : speeds) {
      Set(c.press_alt_ft, 30000);
      e.entry();
      EXPECT_EQ(SlushChartCalls(), (Calls{e.chart + lo, e.chart + hi}));
    }
    // The distance entry, then its correction's V1.
    Set(c.press_alt_ft, 30000);
    CalcTOFLCntam2F00();
    EXPECT_EQ(SlushChartCalls(), (Calls{"TOFL" + lo, "TOFL" + hi, "V1" + lo, "V1" + hi}));
  }
}

TEST(SlushEntries, DistanceIsCorrectedAfterTheInterpolation) {
  // 2500 ft, 28000 lb: bands 2000 and 3000 give 7348 and 7704 ft, so 7526 ft
  // before the corrections; V1 there (110 and 110 kt) lies below Vmcg + 5, so
  // the second pass runs on the first pass's distance too.
  Set(2500, 28000);
  PerformanceState &s = State();
  s.HeadwindKt = -5;
  s.RunwaySlopePct = 0.5;
  CalcV1Cntam2F00();
  ASSERT_EQ(s.ContamV1Kt, 110);
  s.TOFLContamFt = 7526;
  CorrTOFLCntam();
  const double corrected = s.TOFLContamFt;
  ASSERT_GT(s.VmcgKt + 5, s.ContamV1Kt);
  Set(2500, 28000);
  s.HeadwindKt = -5;
  s.RunwaySlopePct = 0.5;
  CalcTOFLCntam2F00();
  EXPECT_EQ(s.TOFLContamFt, corrected);
  EXPECT_GT(s.TOFLContamFt, 7526 + 5 * 95); // a tailwind of 5 kt at over 95 ft per kt, uphill
}

TEST(SlushEntries, DistanceIsContinuousAt6000Ft) {
  for (double w : {35650.0, 30000.0, 25500.0, 21000.0}) {
    SCOPED_TRACE(w);
    Set(6000, w);
    CalcTOFLCntam2F00();
    const double at_6000 = State().TOFLContamFt;
    Set(5999.999, w);
    CalcTOFLCntam2F00();
    EXPECT_NEAR(State().TOFLContamFt, at_6000, 0.01);
  }
}

} // namespace
} // namespace zarn
