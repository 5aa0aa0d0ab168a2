// The wet flaps-20 VR chart as shipped: every statement of its catalogue
// through the real evaluator, the entry's stated results through the real
// entry, and the bands it holds.
#include <gtest/gtest.h>

#include "takeoff_charts/mdl_to_flaps20_wet/mdl_to_flaps20_wet.h"
#include "takeoff_charts/mdl_to_flaps20_wet/vr_wet_curves.h"
#include "tests/support/chart_catalogue.h"
#include "tests/takeoff_charts/wet_vr_proof.h"

namespace zarn {
namespace {

TEST(ChartVRWetF20, EveryCatalogueStatementHolds) {
  test::ChartProof proof{VRWetF20Curves(), {}, {}};
  proof.entries["CalcVRWetF20"] = test::VREntry(CalcVRWetF20);
  test::ProveCatalogue("vr_wet_f20", proof);
}

// The off-chart marks (9999 kt) are among the slots a held band writes.
TEST(ChartVRWetF20, OnlyTheWholeThousandsUpTo14000AreHeld) {
  test::ExpectOnlyTheWholeThousandsUpTo14000Held(ChartVRWetF20, 100, 9999);
}

} // namespace
} // namespace zarn
