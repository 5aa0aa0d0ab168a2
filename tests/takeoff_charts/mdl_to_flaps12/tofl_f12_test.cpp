// The flaps-12 dry takeoff-distance tables as shipped: every statement of
// their catalogues through the real evaluator, and the charts through the
// module's entry.
#include <vector>

#include <gtest/gtest.h>

#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"
#include "takeoff_charts/mdl_to_flaps12/tofl_curves.h"
#include "tests/support/chart_catalogue.h"
#include "tests/takeoff_charts/shipped_without_charts.h"

namespace zarn {
namespace {

// The high chart's statements read band 6000, the low table's rows.
test::ChartProof Proof() {
  static std::vector<NamedCurve> curves;
  if (curves.empty()) {
    curves.assign(ToflF12LoCurves().begin(), ToflF12LoCurves().end());
    curves.insert(curves.end(), ToflF12HiCurves().begin(), ToflF12HiCurves().end());
  }
  return {curves, {}, {}};
}

TEST(ToflF12LoChart, EveryCatalogueStatementHolds) { test::ProveCatalogue("tofl_f12_lo", Proof()); }

TEST(ToflF12HiChart, EveryCatalogueStatementHolds) { test::ProveCatalogue("tofl_f12_hi", Proof()); }

TEST(ToflF12Charts, BothHoldOneBand6000) { test::ExpectOneBand6000(ChartTOFLF12Lo, ChartTOFLF12Hi); }

// Still air, level runway, anti-ice off: the entry's distance is the charts'
// stated field length at 15 degC, interpolated in pressure altitude between
// two bands.
TEST(CalcTOFLF12, GivesTheStatedFieldLengthsAt15Degrees) {
  const struct {
    const char *name;
    double alt, weight, want;
  } cases[] = {
      {"band 0, heaviest row", 0, 35650, 6541.3},
      {"band 0, between the two heaviest rows", 0, 35500, 6478.075},
      {"band 0, halfway between two rows", 0, 28500, 4233.5},
      {"band 3000, 35500 lb", 3000, 35500, 7422.25},
      {"band 5000: 35000 and 35450 lb alike", 5000, 35200, 8733},
      {"band 6000, lightest row", 6000, 21000, 4253},
      {"band 6000, 35500 lb", 6000, 35500, 9444.25},
      {"500 ft: halfway between bands 0 and 1000", 500, 30000, (4574 + 4685) / 2.0},
      {"5500 ft: halfway between bands 5000 and 6000", 5500, 21000, (4164 + 4253) / 2.0},
      {"9000 ft, 35650 lb", 9000, 35650, 11936},
      {"13000 ft: falling with weight above 35000 lb", 13000, 35550, 12880.5},
      {"13500 ft, 21000 lb", 13500, 21000, (5199 + 5664) / 2.0},
      {"14000 ft: the band above not held, the top band alone", 14000, 34500, 14717.5},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    PerformanceState &s = State();
    s.OATDegC = 15;
    s.PressAltFt = c.alt;
    s.GrossWeightLb = c.weight;
    CalcTOFLF12();
    EXPECT_NEAR(s.TOFLDryFt, c.want, 0.006);
  }
}

} // namespace
} // namespace zarn
