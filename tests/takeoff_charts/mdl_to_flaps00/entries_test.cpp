// Flaps-0 dry entries: the chart at the band at or below the pressure
// altitude and at the next band up, interpolated linearly in this order,
// then the V1 and field-length corrections. The expected values are built
// from the chart procedures themselves, so the tests hold for any chart.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"

namespace zarn {
namespace {

struct Conditions {
  double press_alt_ft, oat_c, weight_lb, slope_pct, wind_kt;
  int eai;
};

const Conditions kCases[] = {
    {0, 15, 30000, 0, 0, 0},        {5999, 15, 30000, 0, 0, 0},    {6000, 15, 30000, 0, 0, 0},
    {13500, 15, 30000, 0, 0, 0},    {14000, 15, 30000, 0, 0, 0},   {14500, 15, 30000, 0, 0, 0},
    {2750, -20, 24500, 1.5, 10, 1}, {6000, 40, 35650, -2, -10, 0}, {11234, 5, 27000, -0.5, 20, 1},
    {3000, 30, 33000, 2, -5, 0},
};

void Set(const Conditions &c) {
  ResetState();
  PerformanceState &s = State();
  s.PressAltFt = c.press_alt_ft;
  s.OATDegC = c.oat_c;
  s.GrossWeightLb = c.weight_lb;
  s.RunwaySlopePct = c.slope_pct;
  s.HeadwindKt = c.wind_kt;
  s.EAIOn = c.eai;
}

// Lower band L = floor(H / 1000)·1000, upper U = L + 1000,
// f = ((H − U) + 1000) / 1000, result = CL + f·(CU − CL).
double TwoBands(void (*chart)(double)) {
  PerformanceState &s = State();
  const double L = std::floor(s.PressAltFt / 1000) * 1000;
  chart(L);
  const double CL = s.ChartResult;
  const double U = L + 1000;
  chart(U);
  const double CU = s.ChartResult;
  const double f = ((s.PressAltFt - U) + 1000) / 1000;
  return CL + f * (CU - CL);
}

class Entries : public ::testing::TestWithParam<Conditions> {};

TEST_P(Entries, V2AndVRAreTheAltitudeInterpolatedChartValues) {
  Set(GetParam());
  const double v2 = TwoBands(ChartV2F00);
  const double vr = TwoBands(ChartVRF00);
  Set(GetParam());
  CalcV2F00();
  EXPECT_EQ(State().V2Kt, v2);
  EXPECT_EQ(State().ChartResult, v2);
  CalcVRF00();
  EXPECT_EQ(State().VRKt, vr);
  EXPECT_EQ(State().ChartResult, vr);
}

TEST_P(Entries, V1IsTheInterpolatedChartValueCorrectedForSlope) {
  Set(GetParam());
  State().V1Kt = TwoBands(ChartV1F00);
  CorrV1SlopeF00();
  const double want = State().V1Kt;
  Set(GetParam());
  CalcV1F00();
  EXPECT_EQ(State().V1Kt, want);
  EXPECT_EQ(State().ChartResult, want);
}

TEST_P(Entries, FieldLengthFromTheLowChartBelow6000FtThenCorrected) {
  Set(GetParam());
  // the chart is chosen once: the low chart strictly below 6000 ft
  State().TOFLDryFt = TwoBands(GetParam().press_alt_ft < 6000 ? ChartTOFLF00Lo : ChartTOFLF00Hi);
  CorrTOFLF00();
  const double want = State().TOFLDryFt;
  Set(GetParam());
  CalcTOFLF00();
  EXPECT_EQ(State().TOFLDryFt, want);
  EXPECT_EQ(State().ChartResult, want);
}

INSTANTIATE_TEST_SUITE_P(Altitudes, Entries, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Conditions> &info) {
                           return "case" + std::to_string(info.index) + "_" +
                                  std::to_string(static_cast<int>(info.param.press_alt_ft)) + "ft";
                         });

TEST(EntriesOnALevelRunway, V1IsTheChartValueUnchanged) {
  Set({7250, 10, 29000, 0, 0, 0});
  const double chart = TwoBands(ChartV1F00);
  Set({7250, 10, 29000, 0, 0, 0});
  CalcV1F00();
  EXPECT_EQ(State().V1Kt, chart);
}

// At 15 degC, 30000 lb, level, no wind, anti-ice off (no correction acts):
// the entries' own figures from the shipped charts, to the charts' precision.
TEST(EntriesAt15DegC30000Lb, GiveTheTabulatedSpeedsAndDistance) {
  const struct {
    double press_alt_ft, v2, vr, v1, tofl;
  } cases[] = {
      {0, 153, 136, 130, 5168},      {5999, 153.999, 137.99999995, 133.999, 7329.511},
      {6000, 154, 138, 134, 7330},   {13500, 154, 141, 139.5, 13268},
      {14000, 154, 141, 139, 13730},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.press_alt_ft);
    Set({c.press_alt_ft, 15, 30000, 0, 0, 0});
    CalcV2F00();
    CalcVRF00();
    CalcV1F00();
    CalcTOFLF00();
    EXPECT_NEAR(State().V2Kt, c.v2, 1e-6);
    // 5999 ft: the band 5000 row ends a cubic step 0.00005 kt below 138 kt,
    // which the two bands carry into the eighth decimal
    EXPECT_NEAR(State().VRKt, c.vr, 5e-9);
    EXPECT_NEAR(State().V1Kt, c.v1, 1e-6);
    EXPECT_NEAR(State().TOFLDryFt, c.tofl, 1e-3);
  }
}

TEST(EntriesOnABandNotHeld, ABandAboveTheChartsEntersAsZero) {
  // 15000 ft and up: both bands are outside every chart, so every result is 0
  // before its correction
  Set({15500, 15, 30000, 0, 0, 0});
  CalcV2F00();
  EXPECT_EQ(State().V2Kt, 0);
  CalcVRF00();
  EXPECT_EQ(State().VRKt, 0);
  CalcV1F00();
  EXPECT_EQ(State().V1Kt, 0);
  CalcTOFLF00();
  EXPECT_EQ(State().TOFLDryFt, 0);
}

} // namespace
} // namespace zarn
