// The flaps-12 V2 chart as shipped: every statement of its catalogue through
// the real evaluator, and the stated figures through the module's entry.
#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"
#include "takeoff_charts/mdl_to_flaps12/v2_curves.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

// Checks the curves directly against the catalogue, without the entry's altitude interpolation,
// which the next test covers.
TEST(ChartV2F12, EveryCatalogueStatementHolds) { test::ProveCatalogue("v2_f12", {V2F12Curves(), {}, {}}); }

// The rows at whole bands pin single chart answers, and those at 500 and 14400 ft pin the
// weighting between two bands.
TEST(CalcV2F12, GivesTheStatedFigures) {
  struct {
    const char *name;
    double alt, oat, w, want;
  } cases[] = {
      {"0 ft, 15 degC, 30000 lb: the constant row", 0, 15, 30000, 144},
      {"500 ft: halfway to the 1000-ft answer", 500, 15, 30000, 144.5},
      {"1000 ft, 15 degC, 30000 lb", 1000, 15, 30000, 145},
      {"0 ft, 34500 lb", 0, 15, 34500, 155},
      {"0 ft, 33500 lb", 0, 15, 33500, 152.5},
      {"0 ft, 27500 lb", 0, 15, 27500, 140},
      {"14000 ft, 33500 lb: above the 34500-lb answer", 14000, 15, 33500, 156.5},
      {"14000 ft, 34500 lb", 14000, 15, 34500, 155.5},
      {"14000 ft, 21000 lb", 14000, 15, 21000, 119},
      {"14400 ft: 0.6 times the 14000-ft answer", 14400, 15, 30000, 144 * 0.6},
      {"15000 ft: neither band held", 15000, 15, 30000, 0},
      {"0 ft, 55 degC, 33000 lb: the last piece of that row", 0, 55, 33000, 154},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a reset state, so a speed or chart result left by the case before
    // cannot satisfy the checks.
    ResetState();
    PerformanceState &s = State();
    s.PressAltFt = c.alt;
    s.OATDegC = c.oat;
    s.GrossWeightLb = c.w;
    CalcV2F12();
    EXPECT_NEAR(s.V2Kt, c.want, 1e-9);
    // The entry must leave its interpolated speed in ChartResult as well, not the answer of the
    // last band read. At 500 ft that is 144.5 kt rather than the 1000-ft band's 145, and at 14400
    // ft it is 86.4 kt rather than 0.
    EXPECT_EQ(s.ChartResult, s.V2Kt);
  }
}

} // namespace
} // namespace zarn
