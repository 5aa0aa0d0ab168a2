// The flaps-12 dry module as shipped: every chart made, so a dry flaps-12
// takeoff gives figures. The limit weights, the V2, VR and V1 charts
// (speed_charts_test.cpp) and the distance charts (tofl_f12_test.cpp) are
// real; here the entries read them.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

// The field length (ft), VR and V1 (kt) at 15 degC and 21000 lb, the lightest
// row, by band (0 … 14000 ft).
constexpr double kToflAt15DegC21000Lb[] = {3619, 3747, 3884, 3984, 4073, 4164, 4253, 4321,
                                           4397, 4472, 4553, 4625, 4905, 5199, 5664};
constexpr double kVRAt15DegC21000Lb[] = {111, 112, 111, 111, 110, 109, 108, 108,
                                         108, 107, 107, 106, 105, 105, 105};
constexpr double kV1At15DegC21000Lb[] = {111, 112, 111, 111, 110, 109, 108, 106,
                                         104, 102, 100, 98,  98,  99,  100};

// The lightest row between the two bands around the altitude (the band above
// 14000 ft is not held and weighs nothing).
double BetweenBands(const double (&rows)[15], double alt_ft) {
  const int band = int(alt_ft / 1000);
  const double above = band < 14 ? rows[band + 1] : 0;
  return rows[band] + (above - rows[band]) * (alt_ft - 1000 * band) / 1000;
}

TEST(DryFlaps12AsShipped, GivesTheDistanceAndSpeeds) {
  test::ForEachTakeoffCondition([](PerformanceState &s) {
    CalcTOFLF12();
    // the chart's row between the two bands, then the wind, slope and
    // anti-ice corrections: longer into a tailwind, up a slope, with anti-ice
    const double chart = BetweenBands(kToflAt15DegC21000Lb, s.PressAltFt);
    if (s.HeadwindKt == 0 && s.RunwaySlopePct == 0 && s.EAIOn == 0) {
      EXPECT_NEAR(s.TOFLDryFt, chart, 1e-6);
    } else if (s.RunwaySlopePct == 0 && s.EAIOn == 0) {
      EXPECT_EQ(s.TOFLDryFt < chart, s.HeadwindKt > 0);
    }
    EXPECT_LT(s.TOFLDryFt, test::kLongestRunwayFt);
    CalcVRF12();
    EXPECT_NEAR(s.VRKt, BetweenBands(kVRAt15DegC21000Lb, s.PressAltFt), 1e-9);
    // V1 from its made chart, then moved by the runway-slope correction:
    // down a downhill runway, up an uphill one, by a few knots at most
    CalcV1F12();
    const double level = BetweenBands(kV1At15DegC21000Lb, s.PressAltFt);
    if (s.RunwaySlopePct == 0) {
      EXPECT_NEAR(s.V1Kt, level, 1e-9);
    } else {
      EXPECT_EQ(s.V1Kt > level, s.RunwaySlopePct > 0);
      EXPECT_NEAR(s.V1Kt, level, 6);
    }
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
