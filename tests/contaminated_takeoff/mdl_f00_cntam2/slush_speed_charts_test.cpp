// The flaps-0 contaminated speed charts as shipped: every statement of their
// catalogues through the real evaluator (the high chart's statements read the
// low chart's curves too), and stated values through the module's entries.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "contaminated_takeoff/mdl_f00_cntam2/mdl_f00_cntam2.h"
#include "contaminated_takeoff/mdl_f00_cntam2/speed_curves.h"
#include "core/performance_state.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

// The curves of a low and a high chart together: the high chart's statements
// about both charts read the low chart's bands.
std::vector<NamedCurve> Pair(std::span<const NamedCurve> low, std::span<const NamedCurve> high) {
  std::vector<NamedCurve> curves(low.begin(), low.end());
  curves.insert(curves.end(), high.begin(), high.end());
  return curves;
}

test::ChartProof V2Proof() {
  static const std::vector<NamedCurve> curves = Pair(V2Cntam2F00LoCurves(), V2Cntam2F00HiCurves());
  return {curves, {}, {}};
}

// VR's statements read V2 too: VR is never above V2 at the same band, weight
// and temperature.
test::ChartProof VRProof() {
  static const std::vector<NamedCurve> curves = Pair(VRCntam2F00LoCurves(), VRCntam2F00HiCurves());
  return {
      curves,
      {},
      {{"v2_cntam2_f00_lo", V2Cntam2F00LoCurves()}, {"v2_cntam2_f00_hi", V2Cntam2F00HiCurves()}}};
}

TEST(SlushGroupVRCharts, EveryStatementOfTheLowChartHolds) {
  test::ProveCatalogue("vr_cntam2_f00_lo", VRProof());
}

TEST(SlushGroupVRCharts, EveryStatementOfTheHighChartHolds) {
  test::ProveCatalogue("vr_cntam2_f00_hi", VRProof());
}

TEST(SlushGroupV2Charts, EveryStatementOfTheLowChartHolds) {
  test::ProveCatalogue("v2_cntam2_f00_lo", V2Proof());
}

TEST(SlushGroupV2Charts, EveryStatementOfTheHighChartHolds) {
  test::ProveCatalogue("v2_cntam2_f00_hi", V2Proof());
}

TEST(SlushGroupSpeedCharts, BothChartsOfAPairGiveBand6000Alike) {
  const struct {
    const char *name;
    void (*low)(double), (*high)(double);
  } pairs[] = {{"V2", ChartV2Cntam2F00Lo, ChartV2Cntam2F00Hi},
               {"VR", ChartVRCntam2F00Lo, ChartVRCntam2F00Hi}};
  for (const auto &p : pairs)
    for (double t = -60; t <= 60; t += 0.5)
      for (double w : {35650.0, 30500.0, 21000.0}) {
        SCOPED_TRACE(testing::Message() << p.name << ", " << t << " degC, " << w << " lb");
        ResetState();
        State().OATDegC = t;
        State().GrossWeightLb = w;
        p.low(6000);
        const double low = State().ChartResult;
        p.high(6000);
        EXPECT_EQ(State().ChartResult, low);
      }
}

// Each chart holds exactly its bands, 1000 ft apart: any other argument gives 0
// and writes no slot.
TEST(SlushGroupSpeedCharts, HoldTheirBands) {
  const struct {
    const char *name;
    void (*chart)(double);
    double first_ft, last_ft, least, most;
  } cases[] = {{"V2, low", ChartV2Cntam2F00Lo, 0, 6000, 128, 175},
               {"V2, high", ChartV2Cntam2F00Hi, 6000, 10000, 128, 175},
               {"VR, low", ChartVRCntam2F00Lo, 0, 6000, 113, 168},
               {"VR, high", ChartVRCntam2F00Hi, 6000, 10000, 113, 168}};
  for (const auto &c : cases)
    for (double band = -1000; band <= 11000; band += 500) {
      SCOPED_TRACE(testing::Message() << c.name << ", band " << band);
      ResetState();
      PerformanceState &s = State();
      s.OATDegC = 15;
      s.GrossWeightLb = 30000;
      s.ChartSlot.fill(-7);
      c.chart(band);
      const bool held = band >= c.first_ft && band <= c.last_ft && std::fmod(band, 1000) == 0;
      for (double v : s.ChartSlot)
        EXPECT_TRUE(held ? v >= c.least && v <= c.most : v == -7) << v;
      EXPECT_EQ(s.ChartResult == 0, !held);
    }
}

// The entries at the stated values: the two bands around the pressure
// altitude from the chart holding them, then the weight interpolation.
TEST(SlushGroupSpeedEntries, GiveTheStatedValues) {
  struct {
    const char *name;
    void (*entry)();
    double PerformanceState::*out;
    double alt, oat, w, want, tol;
  } cases[] = {
      {"VR, 0 ft, 15 degC, 36000 lb: beyond the heaviest row", CalcVRCntam2F00,
       &PerformanceState::ContamVRKt, 0, 15, 36000, 155.75, 1e-4},
      {"VR, 0 ft, 15 degC, 20000 lb: beyond the lightest row", CalcVRCntam2F00,
       &PerformanceState::ContamVRKt, 0, 15, 20000, 111, 1e-4},
      {"VR, 9000 ft, 15 degC, 35200 lb: between two rows of broken order", CalcVRCntam2F00,
       &PerformanceState::ContamVRKt, 9000, 15, 35200, 156.66667, 5e-6},
      {"VR, 6000 ft, 22000 lb on the breakpoint at 35 degC: the piece above", CalcVRCntam2F00,
       &PerformanceState::ContamVRKt, 6000, 35, 22000, 116.99655, 5e-6},
      {"VR, 6000 ft, 35650 lb at -60 degC: the sloped first piece", CalcVRCntam2F00,
       &PerformanceState::ContamVRKt, 6000, -60, 35650, 154.5, 1e-9},
      {"VR, 0 ft, 35650 lb at 60 degC: the sloped last piece", CalcVRCntam2F00,
       &PerformanceState::ContamVRKt, 0, 60, 35650, 162, 1e-9},
      {"V2, worked example: 9000 ft, 15 degC, 29500 lb", CalcV2Cntam2F00,
       &PerformanceState::ContamV2Kt, 9000, 15, 29500, 152.5, 1e-9},
      {"V2, 5000 ft, 35000 lb at 45 degC: the sloped end piece", CalcV2Cntam2F00,
       &PerformanceState::ContamV2Kt, 5000, 45, 35000, 174, 1e-9},
      {"V2, 0 ft, 35000 lb at 45 degC above 35450 lb", CalcV2Cntam2F00,
       &PerformanceState::ContamV2Kt, 0, 45, 35000, 171, 1e-9},
      {"V2, 9000 ft, 31000 lb at 15 degC", CalcV2Cntam2F00, &PerformanceState::ContamV2Kt, 9000, 15,
       31000, 158, 1e-9},
      {"V2, 1000 ft, 25000 lb on the breakpoint at 15 degC: the piece above", CalcV2Cntam2F00,
       &PerformanceState::ContamV2Kt, 1000, 15, 25000, 141, 1e-9},
      {"V2, 6500 ft: halfway between 6000 and 7000 ft, 21000 lb", CalcV2Cntam2F00,
       &PerformanceState::ContamV2Kt, 6500, 15, 21000, 129, 1e-9},
      {"V2, 10000 ft, 35450 lb", CalcV2Cntam2F00, &PerformanceState::ContamV2Kt, 10000, 15, 35450,
       168, 1e-9},
      {"V2, 10500 ft: halfway toward the 0 of a band not held", CalcV2Cntam2F00,
       &PerformanceState::ContamV2Kt, 10500, 15, 35450, 84, 1e-9},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    PerformanceState &s = State();
    s.PressAltFt = c.alt;
    s.OATDegC = c.oat;
    s.GrossWeightLb = c.w;
    c.entry();
    EXPECT_NEAR(s.*c.out, c.want, c.tol);
  }
}

} // namespace
} // namespace zarn
