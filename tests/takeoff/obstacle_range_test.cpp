// Obstacles far beyond the flight-path charts, through the whole takeoff "Go"
// on the real charts: a level-off millions of feet up is off the chart with
// every flap setting, and no takeoff shows a final-segment figure that the
// charts cannot give.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "core/run_codes.h"
#include "takeoff/takeoff_go.h"
#include "tests/takeoff/takeoff_go_inputs.h"

namespace zarn {
namespace {

struct ObstacleTakeoff {
  int flaps;         ///< 0, 1, 2 for 0, 12, 20 degrees
  int condition;     ///< takeoff list: 0 dry, 1 wet, 2..4 contaminated
  const char *field; ///< field elevation (standard altimeter: the pressure altitude)
  const char *oat;
  const char *height, *distance;
};

TakeoffGoOutput Go(const ObstacleTakeoff &c) {
  ResetForGo();
  TakeoffGoInput in = ValidTakeoffInput();
  in.flaps = c.flaps;
  in.use_proposed_weight = false;
  in.box[1] = c.field;
  in.box[3] = "12000";
  in.box[6] = c.oat;
  in.box[9] = c.height;
  in.box[10] = c.distance;
  in.tr_operative = in.ask_operative = in.ab_operative = true;
  State().TakeoffRunwayCondition = c.condition;
  State().ObsSIDMode = kClimbObstacle;
  return TakeoffGo(in);
}

std::string Name(const ObstacleTakeoff &c) {
  return "flaps " + std::to_string(c.flaps) + ", condition " + std::to_string(c.condition) +
         ", field " + c.field + " ft, " + c.oat + " degC, obstacle " + c.height + " ft at " +
         c.distance + " ft";
}

TEST(FarObstacleTakeoff, IsOffTheChartWithEveryFlapSetting) {
  // Flaps 12 once showed "Weight Not Limited!" here, with a final-segment
  // thrust of -7210.5 % at 5e9 ft: its gradient, read at a level-off of
  // 4e7 ft and -80000 degC, had turned upward to 36556 %.
  for (int flaps : {0, 1, 2})
    for (int condition : {0, 1, 3})
      for (const char *distance : {"5000000000", "100000000000000000000"})
        for (const char *height : {"35", "500", "18000"}) {
          const ObstacleTakeoff c{flaps, condition, "0", "15", height, distance};
          SCOPED_TRACE(Name(c));
          const TakeoffGoOutput out = Go(c);
          EXPECT_FALSE(out.faulted);
          EXPECT_EQ(out.warning, "Off the Takeoff Chart!");
          EXPECT_EQ(out.output_a, OffChartOutputA());
          EXPECT_EQ(State().TOWLimitLb[4], 0);
        }
}

TEST(FarObstacleTakeoff, NoTakeoffShowsAFinalSegmentThrustBeyondTheChart) {
  // Obstacles from 1000 ft to beyond 1e20 ft: wherever a takeoff is shown,
  // its final-segment thrust is one the chart gives (at most the 104.9 %
  // cap, and nowhere near the negative figures of an extrapolation).
  const std::pair<const char *, const char *> fields[] = {
      {"0", "15"}, {"0", "45"}, {"5000", "-30"}, {"10000", "30"}, {"14000", "-40"}};
  int shown = 0;
  for (int flaps : {0, 1, 2})
    for (int condition : {0, 1, 2, 3, 4})
      for (const auto &[field, oat] : fields)
        for (const char *height : {"35", "200", "1000", "5000", "18000"})
          for (double d = 1000; d < 1e21; d *= 3.1) {
            if (condition > 1 && std::string(field) == "14000")
              continue; // no contaminated data above 10000 ft
            char distance[32];
            std::snprintf(distance, sizeof distance, "%.0f", d);
            const ObstacleTakeoff c{flaps, condition, field, oat, height, distance};
            const TakeoffGoOutput out = Go(c);
            ASSERT_FALSE(out.faulted) << Name(c);
            if (out.warning == "Off the Takeoff Chart!")
              continue;
            ++shown;
            const double n1 = State().FinalSegmentN1Pct;
            EXPECT_TRUE(n1 >= 60 && n1 <= 104.9) << Name(c) << ": " << n1 << " %";
          }
  EXPECT_GT(shown, 0); // the sweep reaches takeoffs that are shown
}

} // namespace
} // namespace zarn
