// The wet flaps-12 VR chart as shipped: every statement of its catalogue
// through the real evaluator, the entry's stated results through the real
// entry, and the bands it holds.
#include <gtest/gtest.h>

#include "takeoff_charts/mdl_to_flaps12_wet/mdl_to_flaps12_wet.h"
#include "takeoff_charts/mdl_to_flaps12_wet/vr_wet_curves.h"
#include "tests/support/chart_catalogue.h"
#include "tests/takeoff_charts/wet_vr_proof.h"

namespace zarn {
namespace {

TEST(ChartVRWetF12, EveryCatalogueStatementHolds) {
  test::ChartProof proof{VRWetF12Curves(), {}, {}};
  proof.entries["CalcVRWetF12"] = test::VREntry(CalcVRWetF12);
  test::ProveCatalogue("vr_wet_f12", proof);
}

// The chart holds no mark: every slot a held band writes is a speed.
TEST(ChartVRWetF12, OnlyTheWholeThousandsUpTo14000AreHeld) {
  test::ExpectOnlyTheWholeThousandsUpTo14000Held(ChartVRWetF12, 100, 160);
}

} // namespace
} // namespace zarn
