/*
 * Checks the speeds that CalcRetractSpeeds works out from gross weight and the SDIOn switch. The
 * catalogue proof runs each statement on a fresh state; the second test calls the calculation
 * twice on one state and compares the runs.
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

double RunRetractSpeeds(const json &in, const std::string &out) {
  ResetState();
  PerformanceState &s = State();
  s.GrossWeightLb = Num(in["GrossWeightLb"]);
  s.SDIOn = static_cast<int>(Num(in["SDIOn"]));
  CalcRetractSpeeds();
  return out == "VfrKt" ? s.VfrKt : out == "VsrKt" ? s.VsrKt : s.VenrKt;
}

TEST(RetractSpeeds, EveryCatalogueStatementHolds) {
  test::ProveCatalogue("retract_speeds",
                       {RetractSpeedCurves(), {{"CalcRetractSpeeds", RunRetractSpeeds}}, {}});
}

TEST(RetractSpeeds, DeIceRaisesAllThreeByTenPercentAndSlotsHoldTheLineValues) {
  ResetState();
  PerformanceState &s = State();
  s.GrossWeightLb = 30000;
  CalcRetractSpeeds();
  // Copied because the second run overwrites these same fields.
  const double vfr = s.VfrKt, vsr = s.VsrKt, venr = s.VenrKt;
  // -1 and -2 cannot be mistaken for speeds, so slots 0 and 4 and ChartResult reveal a stray write
  // by the second run.
  s.ChartSlot.fill(-1);
  s.ChartResult = -2;
  s.SDIOn = 1;
  s.EAIOn = 1; // anti-ice makes no difference
  CalcRetractSpeeds();
  EXPECT_DOUBLE_EQ(s.VfrKt, vfr * 1.1);
  EXPECT_DOUBLE_EQ(s.VsrKt, vsr * 1.1);
  EXPECT_DOUBLE_EQ(s.VenrKt, venr * 1.1);
  // Slots 1 and 2 keep the line values, slot 3 the raised Venr; nothing else moves.
  EXPECT_DOUBLE_EQ(s.ChartSlot[1], vfr);
  EXPECT_DOUBLE_EQ(s.ChartSlot[2], vsr);
  EXPECT_DOUBLE_EQ(s.ChartSlot[3], s.VenrKt);
  EXPECT_EQ(s.ChartSlot[0], -1);
  EXPECT_EQ(s.ChartSlot[4], -1);
  EXPECT_EQ(s.ChartResult, -2);
}

} // namespace
} // namespace zarn
