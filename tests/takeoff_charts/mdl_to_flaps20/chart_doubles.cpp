// The flaps-20 dry charts' telling rows at 15 degC as charts of constant rows.
#include "tests/takeoff_charts/mdl_to_flaps20/chart_doubles.h"

#include "core/chart.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"
#include "tests/support/telling_rows_chart.h"

namespace zarn::test {
namespace {

// V2, VR and V1 (kt) and the dry distance (ft) at 15 degC, slots 0 to 16, as
// the charts state them; band 6000 of the two distance charts is the same,
// and the high chart holds its off-chart mark in the heavy rows of bands
// 13000 and 14000.
constexpr TellingBand kV2[] = {
    {0, {151, 151, 149, 147, 145, 143, 141, 139, 138, 136, 135, 133, 131, 130, 129, 127, 126}},
    {5000, {152, 151, 150, 148, 145, 142, 140, 137, 135, 133, 131, 130, 128, 127, 125, 124, 122}},
    {10000, {151, 151, 150, 147, 145, 142, 140, 137, 135, 132, 129, 126, 124, 122, 121, 119, 118}},
    {13000, {155, 151, 149, 147, 145, 142, 140, 137, 134, 132, 129, 127, 124, 121, 119, 116, 114}},
    {14000, {155, 154, 151, 148, 145, 142, 139, 137, 134, 132, 129, 128, 124, 121, 119, 116, 114}},
};
// The rows need not fall steadily with weight: band 10000 goes from 140 in slot 0 to 146 in slot
// 1, so don't sort or smooth them. Unlike V2, VR has no band 13000.
constexpr TellingBand kVR[] = {
    {0, {139, 139, 137, 134, 132, 130, 129, 127, 125, 123, 121, 120, 118, 116, 114, 113, 111}},
    {5000, {140, 141, 139, 136, 133, 130, 127, 124, 123, 121, 119, 117, 115, 114, 112, 110, 109}},
    {10000, {140, 146, 144, 136, 134, 134, 129, 126, 124, 121, 118, 115, 112, 111, 109, 107, 106}},
    {14000, {155, 142, 140, 137, 134, 131, 129, 126, 124, 122, 121, 116, 114, 111, 108, 105, 103}},
};
// V1 is kept independent of VR: at band 0, slot 14 holds 115 kt here against 114 in the VR table,
// so these rows alone don't keep V1 at or below VR.
constexpr TellingBand kV1[] = {
    {0, {135, 135, 133, 130, 127, 124, 122, 119, 116, 114, 114, 115, 115, 115, 115, 113, 112}},
    {5000, {138, 138, 136, 133, 130, 126, 123, 119, 116, 113, 111, 109, 109, 109, 109, 110, 109}},
    {10000, {143, 136, 141, 137, 134, 131, 127, 124, 121, 117, 113, 110, 106, 104, 101, 100, 100}},
    {14000, {155, 142, 138, 134, 131, 137, 133, 129, 125, 118, 118, 114, 111, 108, 104, 100, 97}},
};
// Slot 6 is the 31000-lb row and slot 7 the 30000-lb row, so at band 0 a weight of 30500 lb lies
// midway between 4730 and 4498 ft, at 4614 ft.
constexpr TellingBand kToflLo[] = {
    {0,
     {6162.667, 6082.667, 5905, 5527, 5223.333, 4975, 4730, 4498, 4275, 4094, 4048, 4003, 3959,
      3915.333, 3864, 3777.333, 3688}},
    {3000,
     {7060, 6968, 6763, 6321, 5905, 5540, 5260, 4994, 4738, 4537, 4481, 4426, 4371, 4317, 4246,
      4147, 4048}},
    {6000,
     {8852, 8853, 8576, 7999, 7463, 6948, 6456, 6001, 5575, 5266, 4974, 4693, 4564, 4500, 4437,
      4376, 4315}},
};
// Band 6000 repeats the low table's row, so change both together. The mark 999999 is a plain
// number to arithmetic: halfway between slots 2 and 3 of band 13000 a straight line gives
// 505202.5, which is no distance.
constexpr TellingBand kToflHi[] = {
    {6000,
     {8852, 8853, 8576, 7999, 7463, 6948, 6456, 6001, 5575, 5266, 4974, 4693, 4564, 4500, 4437,
      4376, 4315}},
    {10000,
     {9925, 9778, 10628, 10244, 9669, 9131, 8635, 8007, 7500, 6922, 6388, 5888, 5467, 5149, 4853,
      4674, 4598}},
    {13000,
     {999999, 999999, 999999, 10406, 9976, 10305, 10284, 9937, 9259, 8666, 8133, 7547, 6949, 6392,
      5868, 5421, 5068}},
    {14000,
     {999999, 999999, 999999, 999999, 10405, 11269, 10255, 9536, 10015, 9310, 8704, 8121, 7565,
      6963, 6384, 5838, 5382}},
};

// One log serves all five doubles, which keeps the order of calls across different charts.
ChartCallLog calls;

} // namespace

// This hands out a reference, so copy the list before clearing if two runs are to be compared.
const std::vector<F20ChartCall> &F20ChartCalls() { return calls.Calls(); }
// Call this just before the run under test, or calls from earlier runs stay in the list.
void ClearF20ChartCalls() { calls.Clear(); }

} // namespace zarn::test

namespace zarn {

// These define the production chart names in namespace zarn, so linking the real charts as well
// would define them twice.
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartV2F20, "V2", test::kV2)
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartVRF20, "VR", test::kVR)
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartV1F20, "V1", test::kV1)
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartTOFLF20Lo, "TOFL Lo", test::kToflLo)
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartTOFLF20Hi, "TOFL Hi", test::kToflHi)

} // namespace zarn
