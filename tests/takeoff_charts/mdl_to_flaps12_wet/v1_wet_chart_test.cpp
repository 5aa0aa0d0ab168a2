// The wet flaps-12 V1 chart as shipped: every statement of its catalogue
// through the real evaluator (V1 against the wet VR at the table points read
// from the shipped VR chart), the entry's stated results (level runway)
// through the real entry, and the bands it holds.
#include <gtest/gtest.h>

#include "takeoff_charts/mdl_to_flaps12_wet/mdl_to_flaps12_wet.h"
#include "takeoff_charts/mdl_to_flaps12_wet/v1_wet_curves.h"
#include "takeoff_charts/mdl_to_flaps12_wet/vr_wet_curves.h"
#include "tests/support/chart_catalogue.h"
#include "tests/takeoff_charts/wet_vr_proof.h"

namespace zarn {
namespace {

TEST(ChartV1WetF12, EveryCatalogueStatementHolds) {
  test::ChartProof proof{V1WetF12Curves(), {}, {{"vr_wet_f12", VRWetF12Curves()}}};
  proof.entries["CalcV1WetF12"] = test::V1AtLevelEntry(CalcV1WetF12);
  test::ProveCatalogue("v1_wet_f12", proof);
}

// The chart holds no mark: every slot a held band writes is a speed within
// the chart's stated range (91 to 153.4 kt).
TEST(ChartV1WetF12, OnlyTheWholeThousandsUpTo14000AreHeld) {
  test::ExpectOnlyTheWholeThousandsUpTo14000Held(ChartV1WetF12, 91, 153.4);
}

} // namespace
} // namespace zarn
