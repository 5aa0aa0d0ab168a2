/*
 * Checks the two minimum control speeds. One runner serves both catalogue entries and picks the
 * calculation by the name of the output; two direct tests then fix the flap rule and which parts
 * of the shared state CalcVmcg may change.
 */
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/thrust_speeds_gradients/chart_curves.h"
#include "takeoff_charts/thrust_speeds_gradients/thrust_speeds_gradients.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

using nlohmann::json;
using test::Num;

double RunMinControlSpeed(const json &in, const std::string &out) {
  ResetState();
  PerformanceState &s = State();
  s.OATDegC = Num(in["OATDegC"]);
  s.PressAltFt = Num(in["PressAltFt"]);
  s.GrossWeightLb = 12345; // weight, wind and anti-ice play no part
  s.HeadwindKt = -7;
  s.EAIOn = 1;
  if (out == "VmcgKt") {
    CalcVmcg();
    return s.VmcgKt;
  }
  // The flap index is read only on the Vmca path, so a Vmcg statement need not give one.
  s.FlapIndex = static_cast<int>(Num(in["FlapIndex"]));
  CalcVmca();
  return s.VmcaKt;
}

TEST(MinControlSpeedChart, EveryCatalogueStatementHolds) {
  test::ChartProof p{MinControlSpeedCurves(),
                     {{"CalcVmcg", RunMinControlSpeed}, {"CalcVmca", RunMinControlSpeed}},
                     {}};
  test::ProveCatalogue("min_control_speeds", p);
}

TEST(MinControlSpeeds, FlapsZeroAddsThreeKnotsOthersEqualVmcgIgnoresFlaps) {
  ResetState();
  PerformanceState &s = State();
  s.OATDegC = 15;
  s.PressAltFt = 5000;
  double vmca[3], vmcg[3];
  for (int f = 0; f <= 2; ++f) {
    s.FlapIndex = f;
    CalcVmca();
    CalcVmcg();
    vmca[f] = s.VmcaKt;
    vmcg[f] = s.VmcgKt;
  }
  // The sum with 3 kt may differ by a rounding error; the speeds that must not depend on flaps are
  // compared exactly.
  EXPECT_DOUBLE_EQ(vmca[0], vmca[1] + 3);
  EXPECT_EQ(vmca[1], vmca[2]);
  EXPECT_EQ(vmcg[0], vmcg[1]);
  EXPECT_EQ(vmcg[1], vmcg[2]);
}

TEST(MinControlSpeeds, ChangesOnlySlotsOneToEightTheResultAndItsOutput) {
  ResetState();
  PerformanceState &s = State();
  s.ChartSlot.fill(-1);
  s.OATDegC = 15;
  s.PressAltFt = 2000; // on a band edge: the band above decides the break temperature
  CalcVmcg();
  EXPECT_EQ(s.ChartSlot[0], -1);
  for (int k = 9; k <= 16; ++k)
    EXPECT_EQ(s.ChartSlot[k], -1);
  EXPECT_EQ(s.ChartResult, s.VmcgKt);
  // Vmca still has its reset value, so CalcVmcg leaves the other speed alone.
  EXPECT_EQ(s.VmcaKt, 0);
}

} // namespace
} // namespace zarn
