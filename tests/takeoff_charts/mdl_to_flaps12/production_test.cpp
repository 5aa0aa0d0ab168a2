// The flaps-12 dry module as shipped, until the chart factory makes its V1
// and distance tables: those charts hold the off-chart marks, and no wind,
// slope or anti-ice correction brings the distance down to a length a runway
// has, so a dry flaps-12 takeoff shows no figures. The limit weights and the
// V2 and VR charts (speed_charts_test.cpp) are real.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

// VR at 15 degC and 21000 lb, the lightest row, by band (0 … 14000 ft).
constexpr double kVRAt15DegC21000Lb[] = {111, 112, 111, 111, 110, 109, 108, 108,
                                         108, 107, 107, 106, 105, 105, 105};

TEST(DryFlaps12AsShipped, GivesNoFiguresForTheChartsStillMissing) {
  test::ForEachTakeoffCondition([](PerformanceState &s) {
    CalcTOFLF12();
    EXPECT_GT(s.TOFLDryFt, test::kLongestRunwayFt);
    CalcVRF12();
    // the made VR chart: the lightest row between the two bands around the altitude
    const int band = int(s.PressAltFt / 1000);
    const double above = band < 14 ? kVRAt15DegC21000Lb[band + 1] : 0;
    const double share = (s.PressAltFt - 1000 * band) / 1000;
    EXPECT_NEAR(s.VRKt, kVRAt15DegC21000Lb[band] + (above - kVRAt15DegC21000Lb[band]) * share, 1e-9);
    CalcV1F12();
    EXPECT_GT(s.V1Kt, 9000);
  });
}

TEST(DryFlaps12AsShipped, ChartsHoldTheirBandsOnly) {
  const struct {
    const char *name;
    void (*chart)(double);
    double low_ft, high_ft;
  } charts[] = {
      {"V2", ChartV2F12, 0, 14000},
      {"V1", ChartV1F12, 0, 14000},
      {"VR", ChartVRF12, 0, 14000},
      {"TOFL Lo", ChartTOFLF12Lo, 0, 6000},
      {"TOFL Hi", ChartTOFLF12Hi, 6000, 14000},
  };
  for (const auto &c : charts) {
    for (double band = -1000; band <= 15000; band += 500) {
      SCOPED_TRACE(testing::Message() << c.name << ", band " << band);
      ResetState();
      PerformanceState &s = State();
      s.OATDegC = 15;
      s.GrossWeightLb = 30000;
      s.ChartSlot.fill(-7);
      s.ChartResult = -7;
      c.chart(band);
      const bool held = band >= c.low_ft && band <= c.high_ft && band == 1000 * int(band / 1000);
      if (held) {
        EXPECT_NE(s.ChartResult, 0);
        for (int k = 0; k < 17; ++k)
          EXPECT_NE(s.ChartSlot[k], -7) << k;
      } else {
        EXPECT_EQ(s.ChartResult, 0);
        for (int k = 0; k < 17; ++k)
          EXPECT_EQ(s.ChartSlot[k], -7) << k;
      }
    }
  }
}

TEST(DryFlaps12AsShipped, BothDistanceChartsHoldOneBand6000) {
  test::ExpectOneBand6000(ChartTOFLF12Lo, ChartTOFLF12Hi);
}

TEST(DryFlaps12AsShipped, LimitWeightsAreTheirTables) {
  ResetState();
  PerformanceState &s = State();
  s.PressAltFt = 10000;
  s.OATDegC = 15;
  ClimbWtF12();
  EXPECT_NEAR(s.TOWLimitLb[2], 30829.63, 0.005);
  s.PressAltFt = 8000;
  BrakeEnergyWtF12();
  EXPECT_NEAR(s.TOWLimitLb[3], 34107.194, 5e-4);
}

} // namespace
} // namespace zarn
