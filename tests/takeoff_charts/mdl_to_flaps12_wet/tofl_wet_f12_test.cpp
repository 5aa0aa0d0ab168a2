// The wet flaps-12 low takeoff-distance table as shipped: every statement of
// its catalogue through the real evaluator.
#include <gtest/gtest.h>

#include "takeoff_charts/mdl_to_flaps12_wet/tofl_wet_curves.h"
#include "tests/support/chart_catalogue.h"

namespace zarn {
namespace {

TEST(ToflWetF12LoChart, EveryCatalogueStatementHolds) {
  test::ProveCatalogue("tofl_wet_f12_lo", test::ChartProof{ToflWetF12LoCurves(), {}, {}});
}

} // namespace
} // namespace zarn
