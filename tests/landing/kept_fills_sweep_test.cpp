// Whole landings over a coarse grid of runway conditions, altitudes,
// temperatures, weights, runways, winds, slopes and options, each run twice
// from the same state: with the chart fills kept for the Go and with every
// fill evaluated. The texts, the label and every shared result must be the
// same to the last bit.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/performance_state.h"
#include "landing/landing_go.h"
#include "tests/support/state_bits.h"

namespace zarn {
namespace {

// One bundle of the inputs that vary together, so that the grid multiplies by three rather than by
// each option on its own.
struct Extras {
  const char *name;
  const char *runway, *slope, *wind_from, *wind_kt;
  bool eai, sdi, anti_skid;
};

TEST(KeptFillsSweep, EveryLandingIsTheSameWithAndWithoutKeptFills) {
  // The winds are chosen against runway heading 90: 100 at 15 kt is almost a pure headwind, and
  // 270 at 6 kt is a pure tailwind that stays under the 10 kt limit.
  const Extras extras[] = {
      {"calm, level, anti-skid operative", "8000", "0", "90", "0", false, false, true},
      {"headwind, uphill, anti-ice and de-ice", "5500", "1.2", "100", "15", true, true, true},
      {"tailwind, downhill, anti-skid inoperative", "12000", "-2", "270", "6", false, false, false},
  };
  std::set<std::string> labels;
  // Declared outside the loops so that the comparison at the end can be made over the whole grid,
  // not landing by landing.
  unsigned long long kept_curves = 0, fresh_curves = 0;
  // Six conditions, four elevations, three temperatures, three weights and three bundles make 648
  // landings. Some are refused on purpose, such as 35 °C with anti-ice on, and the two runs must
  // agree on those as well.
  for (int condition = -1; condition <= 4; ++condition)
    for (int elevation : {0, 4500, 9000, 12000})
      for (const char *oat : {"-20", "5", "35"})
        for (const char *weight : {"0", "25000", "35450"})
          for (const Extras &x : extras) {
            ResetState();
            State().TailNumber = "ZR-001";
            State().OwnerNotice = "\xC2\xA9 2026 Kelvane";
            State().LandingRunwayCondition = condition;
            // Copied only after the tail number, notice and condition are set, so both runs are
            // given them.
            const PerformanceState start = State();
            LandingGoInput in;
            in.box = {"",        std::to_string(elevation),
                      "90",      x.runway,
                      x.slope,   "29.92",
                      oat,       x.wind_from,
                      x.wind_kt, weight};
            in.eai_on = x.eai;
            in.sdi_on = x.sdi;
            in.ask_operative = x.anti_skid;
            // The assertions below do not say which landing they compare; this trace puts the grid
            // point into a failure message.
            SCOPED_TRACE(::testing::Message()
                         << "condition " << condition << ", " << elevation << " ft, " << oat
                         << " C, " << weight << " lb, " << x.name);
            PerformanceState kept_state, fresh_state;
            const LandingGoOutput kept = test::RunGoFrom(start, true, kept_state, kept_curves,
                                                         [&] { return LandingGo(in); });
            const LandingGoOutput fresh = test::RunGoFrom(start, false, fresh_state, fresh_curves,
                                                          [&] { return LandingGo(in); });
            ASSERT_EQ(kept.box, fresh.box);
            ASSERT_EQ(kept.faulted, fresh.faulted);
            ASSERT_EQ(kept.arithmetic_fault, fresh.arithmetic_fault);
            ASSERT_EQ(kept.off_chart, fresh.off_chart);
            ASSERT_EQ(kept.output_a, fresh.output_a);
            ASSERT_EQ(kept.output_b, fresh.output_b);
            ASSERT_EQ(kept.output_a_red, fresh.output_a_red);
            ASSERT_EQ(kept.warning, fresh.warning);
            ASSERT_EQ(kept.warning_red, fresh.warning_red);
            ASSERT_EQ(kept.warning_font_pt, fresh.warning_font_pt);
            ASSERT_EQ(kept.warning_bold, fresh.warning_bold);
            ASSERT_EQ(test::DifferingFields(kept_state, fresh_state), std::vector<std::string>{});
            // A fault list clears the label, so a refused landing would put the empty label into
            // the set without any accepted landing having produced it.
            if (!kept.faulted)
              labels.insert(kept.warning);
          }
  // The grid reaches every label, and keeping saved work.
  EXPECT_EQ(labels, (std::set<std::string>{"", "Landing Distance > Runway Length!",
                                           "Lnding Field Length > Runway Length!",
                                           "Off the Landing Chart!", "Weight > 30000 lb!"}));
  // The kept runs must count less than a third of the fresh runs: 100 against 301 would pass, 100
  // against 300 would not.
  EXPECT_LT(kept_curves * 3, fresh_curves);
}

} // namespace
} // namespace zarn
