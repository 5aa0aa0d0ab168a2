// The wet flaps-20 V1 chart as shipped: every statement of its catalogue
// through the real evaluator, the entry's stated results (level runway)
// through the real entry, and the bands it holds.
#include <gtest/gtest.h>

#include "takeoff_charts/mdl_to_flaps20_wet/mdl_to_flaps20_wet.h"
#include "takeoff_charts/mdl_to_flaps20_wet/v1_wet_curves.h"
#include "takeoff_charts/mdl_to_flaps20_wet/vr_wet_curves.h"
#include "tests/support/chart_catalogue.h"
#include "tests/takeoff_charts/wet_vr_proof.h"

namespace zarn {
namespace {

TEST(ChartV1WetF20, EveryCatalogueStatementHolds) {
  test::ChartProof proof{V1WetF20Curves(), {}, {{"vr_wet_f20", VRWetF20Curves()}}};
  proof.entries["CalcV1WetF20"] = test::V1AtLevelEntry(CalcV1WetF20);
  test::ProveCatalogue("v1_wet_f20", proof);
}

// The marks (9999 kt) and band 14000's row of 0 are among the slots a held
// band writes.
TEST(ChartV1WetF20, OnlyTheWholeThousandsUpTo14000AreHeld) {
  test::ExpectOnlyTheWholeThousandsUpTo14000Held(ChartV1WetF20, 0, 9999);
}

} // namespace
} // namespace zarn
