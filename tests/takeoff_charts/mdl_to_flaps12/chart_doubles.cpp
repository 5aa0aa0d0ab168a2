// The flaps-12 dry charts' stated rows at 15 degC as charts of constant rows.
#include "tests/takeoff_charts/mdl_to_flaps12/chart_doubles.h"

#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"
#include "tests/support/telling_rows_chart.h"

namespace zarn::test {
namespace {

// V2, V1, VR (kt) and the takeoff distance (ft) at 15 degC, slots 0 to 16, as
// the charts state them. Of V2 band 1000 and distance band 5000 only the
// 30000-lb figure is stated (145 kt, 5938 ft): every row holds it, and the
// tests read those bands at 30000 lb alone.
constexpr TellingBand kV2[] = {
    {0, {158, 158, 156, 154, 151, 148, 146, 144, 142, 141, 139, 137, 136, 134, 133, 131, 130}},
    {1000, {145, 145, 145, 145, 145, 145, 145, 145, 145, 145, 145, 145, 145, 145, 145, 145, 145}},
    {14000, {159, 158, 157, 154, 159, 149, 147, 144, 141, 140, 136, 133, 130, 128, 125, 122, 119}},
};
constexpr TellingBand kV1[] = {
    {0, {140, 140, 138, 134, 131, 127, 124, 121, 118, 116, 115, 115, 115, 115, 115, 113, 111}},
    {14000, {144, 143, 142, 157, 145, 134, 141, 133, 132, 126, 123, 119, 116, 112, 108, 104, 100}},
};
constexpr TellingBand kVR[] = {
    {0, {143, 143, 141, 138, 135, 132, 130, 128, 126, 124, 122, 120, 118, 117, 115, 113, 111}},
    {14000, {145, 145, 144, 141, 139, 136, 134, 131, 131, 128, 124, 121, 118, 115, 112, 109, 105}},
};
constexpr TellingBand kToflLo[] = {
    {0,
     {6541.3, 6457, 6268, 5862, 5478, 5108, 4829, 4574, 4346, 4121, 4006, 3957, 3908, 3860, 3810,
      3718, 3619}},
    {5000,
     {5938, 5938, 5938, 5938, 5938, 5938, 5938, 5938, 5938, 5938, 5938, 5938, 5938, 5938, 5938,
      5938, 5938}},
    {6000,
     {9550, 9409, 9118, 8515, 7944, 7396, 6869, 6379, 5914, 5478, 5081, 4792, 4530, 4454, 4386,
      4319, 4253}},
};
constexpr TellingBand kToflHi[] = {
    {6000,
     {9550, 9409, 9118, 8515, 7944, 7396, 6869, 6379, 5914, 5478, 5081, 4792, 4530, 4454, 4386,
      4319, 4253}},
    {14000,
     {13570, 13543, 13534, 15901, 13186, 11545, 12797, 11892, 11162, 10464, 9683, 8813, 8110, 7450,
      6824, 6231, 5664}},
};

ChartCallLog calls;

} // namespace

const std::vector<F12ChartCall> &F12ChartCalls() { return calls.Calls(); }
void ClearF12ChartCalls() { calls.Clear(); }

} // namespace zarn::test

namespace zarn {

ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartV2F12, "V2", test::kV2)
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartVRF12, "VR", test::kVR)
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartV1F12, "V1", test::kV1)
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartTOFLF12Lo, "TOFL Lo", test::kToflLo)
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartTOFLF12Hi, "TOFL Hi", test::kToflHi)

} // namespace zarn
