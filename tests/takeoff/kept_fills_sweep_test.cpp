// Whole takeoffs over a coarse grid of conditions, flaps, climb
// requirements, altitudes, temperatures, weights, winds, slopes and options,
// each run twice from the same state: with the chart fills kept for the Go
// and with every fill evaluated. The texts, the label and every shared
// result must be the same to the last bit.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/performance_state.h"
#include "takeoff/takeoff_go.h"
#include "tests/support/state_bits.h"
#include "tests/takeoff/takeoff_go_inputs.h"

namespace zarn {
namespace {

// Seven nested loops build one TakeoffGoInput for each of 4050 combinations, on top of a freshly
// reset global state. The condition and climb mode travel in that state, everything else in the
// input. RunGoFrom then gets the same snapshot and input twice, with its flag true and then false,
// and the two outputs and final states are compared field by field. Labels and curve counts
// outlive the loops, so the closing checks judge the grid as a whole.
struct Climb {
  int mode;
  const char *box9, *box10; ///< a SID altitude is above the field
};

// These inputs change together, one row at a time, so eight of them multiply the grid by three
// instead of being crossed with each other.
struct Extras {
  const char *name;
  const char *runway, *slope, *wind_from, *wind_kt;
  bool eai, sdi, operative;
};

TEST(KeptFillsSweep, EveryTakeoffIsTheSameWithAndWithoutKeptFills) {
  const Climb climbs[] = {{0, "0", "0"},
                          {1, "420", "+3000"},
                          {1, "250", "+1500"},
                          {2, "900", "15000"},
                          {2, "300", "40000"}};
  const Extras extras[] = {
      {"calm, level, options inoperative", "8000", "0", "360", "0", false, false, false},
      {"headwind, uphill, anti-ice and de-ice", "11000", "1", "350", "12", true, true, true},
      {"tailwind, downhill, options operative", "6500", "-1.5", "180", "8", false, false, true},
  };
  // Compared for equality at the end, so a label the grid no longer reaches fails the test, and so
  // does a new one.
  std::set<std::string> labels;
  unsigned long long kept_curves = 0, fresh_curves = 0;
  for (int condition = 0; condition <= 4; ++condition)
    for (int flaps = 0; flaps <= 2; ++flaps)
      for (const Climb &climb : climbs)
        for (int elevation : {0, 4500, 9000})
          for (const char *oat : {"-20", "15", "35"})
            for (bool proposed : {true, false})
              for (const Extras &x : extras) {
                ResetForGo();
                State().TakeoffRunwayCondition = condition;
                State().ObsSIDMode = climb.mode;
                // A copy, taken after the condition and mode are written: both runs start from it,
                // so anything set in State() later would not be part of their common start.
                const PerformanceState start = State();
                TakeoffGoInput in = ValidTakeoffInput();
                in.flaps = flaps;
                in.box[1] = std::to_string(elevation);
                in.box[3] = x.runway;
                in.box[4] = x.slope;
                in.box[6] = oat;
                in.box[7] = x.wind_from;
                in.box[8] = x.wind_kt;
                in.box[9] = climb.box9;
                // A leading '+' means feet above this field: "+3000" at 4500 ft becomes "7500".
                // Text without it, such as "15000", is entered unchanged.
                in.box[10] = climb.box10[0] == '+'
                                 ? std::to_string(elevation + std::stoi(climb.box10 + 1))
                                 : climb.box10;
                in.use_proposed_weight = proposed;
                in.eai_on = x.eai;
                in.sdi_on = x.sdi;
                in.tr_operative = in.ask_operative = in.ab_operative = x.operative;
                // A failed ASSERT below leaves the test at once, so this trace is what identifies
                // the one combination that differed.
                SCOPED_TRACE(::testing::Message()
                             << "condition " << condition << ", flaps " << flaps << ", mode "
                             << climb.mode << " " << climb.box9 << "/" << in.box[10] << ", "
                             << elevation << " ft, " << oat << " C, proposed " << proposed << ", "
                             << x.name);
                PerformanceState kept_state, fresh_state;
                const TakeoffGoOutput kept = test::RunGoFrom(start, true, kept_state, kept_curves,
                                                             [&] { return TakeoffGo(in); });
                const TakeoffGoOutput fresh = test::RunGoFrom(
                    start, false, fresh_state, fresh_curves, [&] { return TakeoffGo(in); });
                ASSERT_EQ(kept.box, fresh.box);
                ASSERT_EQ(kept.faulted, fresh.faulted);
                ASSERT_EQ(kept.arithmetic_fault, fresh.arithmetic_fault);
                ASSERT_EQ(kept.output_a, fresh.output_a);
                ASSERT_EQ(kept.output_b, fresh.output_b);
                ASSERT_EQ(kept.output_a_red, fresh.output_a_red);
                ASSERT_EQ(kept.warning, fresh.warning);
                ASSERT_EQ(kept.warning_green, fresh.warning_green);
                // The expected list is empty; on a mismatch gtest prints the entries that were
                // found.
                ASSERT_EQ(test::DifferingFields(kept_state, fresh_state),
                          std::vector<std::string>{});
                // A refused takeoff is still compared above, but adds no label.
                if (!kept.faulted)
                  labels.insert(kept.warning);
              }
  // The grid reaches every limit and the off-chart end, and keeping saved work.
  EXPECT_EQ(labels, (std::set<std::string>{"Brake Energy Limited!", "Climb Limited!",
                                           "Field Length Limited!", "Obstacle Limited!",
                                           "Off the Takeoff Chart!", "SID Limited!",
                                           "Weight Not Limited!"}));
  // Strictly less than a third: if the fresh runs evaluated 9000 curves, the kept runs may
  // evaluate 2999 at most. Two zero counts fail as well.
  EXPECT_LT(kept_curves * 3, fresh_curves);
}

} // namespace
} // namespace zarn
