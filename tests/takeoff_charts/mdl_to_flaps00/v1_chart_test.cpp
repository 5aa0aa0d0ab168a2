/*
 * Tests the dry flaps-0 V1 chart against its catalogue and at chosen bands, temperatures and
 * weights. RunChart returns the answer interpolated in weight, while the values of the single
 * weight rows are read from ChartSlot in the shared state afterwards. The state is reset before
 * each direct run so that one case cannot colour the next.
 */
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "takeoff_charts/mdl_to_flaps00/speed_chart_curves.h"
#include "takeoff_charts/mdl_to_flaps00_wet/v1_wet_curves.h"
#include "tests/takeoff_charts/mdl_to_flaps00/speed_proof.h"

namespace zarn {
namespace {

using test::RunChart;

// The proof is given the VR and wet V1 curves beside the chart's own, so all three tables must be
// available to it.
TEST(ChartV1F00, EveryCatalogueStatementHolds) {
  test::ProveCatalogue("v1_f00", test::V1Proof(V1F00Curves(), VRF00Curves(), V1WetF00Curves()));
}

TEST(ChartV1F00, BandNotHeldLeavesSlotsAndGivesZero) { test::ExpectBandsNotHeld(ChartV1F00); }

// Beyond the end rows the line through the last two rows is extended. At band 0, 36000 lb is 350
// lb above the 35650-lb row, and 1 kt per 200 lb gives 150 + 1.75 = 151.75. At band 14000, 20000
// lb continues the fall from 113 to 109 kt and gives 105. At band 11000 the lighter 35450-lb row
// is the higher one, so the row values cannot be assumed to fall with weight.
TEST(ChartV1F00, WeightsOnBetweenAndBeyondTheRows) {
  struct {
    const char *name;
    double band, t, w, want;
  } cases[] = {
      {"heaviest row", 0, 15, 35650, 150},
      {"row 28000 lb", 0, 15, 28000, 124},
      {"between 29000 and 28000 lb", 0, 15, 28500, 125.5},
      {"flat light rows, 25000 lb", 0, 15, 25000, 115},
      {"flat light rows, 23000 lb", 0, 15, 23000, 115},
      {"flat light rows, 21000 lb", 0, 15, 21000, 115},
      {"above the heaviest row", 0, 15, 36000, 151.75},
      {"below the lightest row, from 113 and 109", 14000, 15, 20000, 105},
      {"lighter above heavier: 35650 lb", 11000, 15, 35650, 153},
      {"lighter above heavier: 35450 lb", 11000, 15, 35450, 157},
      {"band 10000, 35650 lb", 10000, 15, 35650, 156},
      {"band 10000, 35450 lb", 10000, 15, 35450, 153},
      {"band 10000, 35000 lb", 10000, 15, 35000, 154},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    EXPECT_NEAR(RunChart(ChartV1F00, c.band, c.t, c.w), c.want, 1e-9);
  }
}

TEST(ChartV1F00, FlatInWeightAcrossTheLightRows) {
  struct {
    double band, t, want;
  } cases[] = {{0, 17, 115}, {8000, -30, 114}};
  for (const auto &c : cases) {
    // Steps of 250 lb visit the five rows from 25000 to 21000 lb and three points inside each gap.
    for (double w = 25000; w >= 21000; w -= 250) {
      SCOPED_TRACE(testing::Message() << c.band << " ft, " << w << " lb");
      ResetState();
      EXPECT_NEAR(RunChart(ChartV1F00, c.band, c.t, w), c.want, 1e-9);
    }
  }
}

// The light rows lie at most 1 kt above the 26000-lb row, so V1 between the
// 27000- and 26000-lb rows is no more than 1 kt below any lighter weight's,
// also in the hot stretch where the rows of bands 2000 to 4000 turn upward.
TEST(ChartV1F00, LightRowsNoMoreThanOneKnotAboveThe26000LbRowWhenHot) {
  for (double band : {2000.0, 3000.0, 4000.0}) {
    for (double t = 35; t <= 55; t += 0.5) {
      SCOPED_TRACE(testing::Message() << band << " ft, " << t << " degC");
      ResetState();
      RunChart(ChartV1F00, band, t, 30000);
      const auto &slot = State().ChartSlot;
      // Slot 11 is the 26000-lb row and slots 12 to 16 are the rows from 25000 down to 21000 lb.
      // The 1e-9 absorbs rounding where a row lies exactly 1 kt above.
      for (size_t light = 12; light <= 16; ++light)
        EXPECT_LE(slot[light], slot[11] + 1 + 1e-9) << "slot " << light;
    }
  }
}

// On 35 degC the upper piece gives 127.33 + 0.33333 * 35 = 138.99655, while the lower piece gives
// 138.9998 just below it. The pieces miss each other by about 0.003 kt, so the tight tolerance
// shows which one was used.
TEST(ChartV1F00, BreakpointTakesThePieceAboveAndEndsExtend) {
  struct {
    const char *name;
    double band, t;
    int slot;
    double want, tol;
  } cases[] = {
      {"on 35 degC: 127.33 + 0.33333 T", 6000, 35, 7, 138.99655, 1e-9},
      {"just below 35 degC: 132 + 0.2 T", 6000, 34.999, 7, 138.9998, 1e-9},
      {"-60 degC on the rising first piece", 0, -60, 15, 118.5, 1e-9},
      {"60 degC on the falling last piece", 0, 60, 16, 103, 1e-9},
      {"60 degC on the rising last piece", 14000, 60, 0, 171, 1e-9},
      {"60 degC on the constant last piece", 14000, 60, 16, 111, 1e-9},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    RunChart(ChartV1F00, c.band, c.t, 30000);
    EXPECT_NEAR(State().ChartSlot[static_cast<size_t>(c.slot)], c.want, c.tol);
  }
}

} // namespace
} // namespace zarn
