// The wet flaps-12 charts' stated rows at 15 degC as charts of constant rows.
#include "tests/takeoff_charts/mdl_to_flaps12_wet/wet_chart_doubles.h"

#include "takeoff_charts/mdl_to_flaps12_wet/mdl_to_flaps12_wet.h"
#include "tests/support/telling_rows_chart.h"
#include "tests/takeoff_charts/stated_rows.h"

namespace zarn::test {
namespace {

// Field length (ft): the low chart's telling rows of bands 0, 3000 and 6000
// in full; the high chart's band 6000 (the same), its 35650-lb row at band
// 7000 and its table at 15 degC, with the 34000-lb row of band 14000.
const std::vector<TellingBand> &ToflLo() {
  static const std::vector<TellingBand> bands = {
      {0,
       {6982, 6888, 6678.67, 6248, 5844, 5452, 5395, 5337, 5280, 5222.33, 5163.67, 5104, 5044, 4983,
        4917.33, 4800.67, 4673}},
      {3000,
       {7962, 7855, 7618, 7106, 6629, 6190, 5963, 5894, 5825, 5756, 5686, 5616, 5544, 5471, 5389,
        5258, 5126}},
      {6000,
       {10217, 10068, 9746, 9084, 8453, 7851, 7285, 6770, 6280, 6032, 5954, 5875, 5797, 5717, 5636,
        5554, 5470}},
  };
  return bands;
}

const std::vector<TellingBand> &ToflHi() {
  static const std::vector<TellingBand> bands = {
      ToflLo()[2],
      StatedBand(7000, {{0, 10885}}),
      TableBand(8000, {11570, 11309, 9886, 8505, 7284, 6215, 6002, 5830, 5653}),
      TableBand(10000, {13259, 12869, 11544, 9991, 8513, 7237, 6223, 6036, 5847}),
      TableBand(12000, {14419, 13579, 13151, 11593, 10232, 8609, 7284, 6227, 6024}),
      TableBand(14000, {14540, 14556, 14055, 13708, 11894, 10317, 8661, 7268, 6229}, {{3, 16787}}),
  };
  return bands;
}

// V1 (kt): the table at 15 degC, with the heavy rows the chart names in the
// upper bands (35650 down to 31000 or 32000 lb) and the level light rows of
// bands 8000 and 10000.
const std::vector<TellingBand> &V1() {
  static const std::vector<TellingBand> bands = {
      TableBand(0, {130, 127, 118, 114, 114, 115, 115, 115, 111}),
      TableBand(2000, {129, 126, 118, 115, 116, 116, 116, 115, 111}),
      TableBand(4000, {133, 130, 122, 113, 111, 111, 112, 112, 110}),
      TableBand(6000, {136, 134, 126, 118, 109, 107, 107, 108, 108}),
      TableBand(8000, {137, 137, 129, 121, 113, 104, 104, 104, 104},
                {{11, 104}, {13, 104}, {15, 104}}),
      StatedBand(9000, {{0, 141}, {1, 138}, {2, 139}}),
      TableBand(10000, {144, 141, 133, 125, 117, 108, 100, 100, 100}, {{13, 100}, {15, 100}}),
      TableBand(12000, {149, 140, 133, 129, 121, 112, 103, 96, 96}, {{1, 142}, {3, 142}, {5, 133}}),
      StatedBand(13000, {{0, 145}, {1, 135}, {2, 142}, {3, 138}, {4, 140}, {5, 136}}),
      TableBand(14000, {136, 144, 137, 134, 122, 116, 108, 99, 92}, {{1, 136}, {3, 149}, {5, 126}}),
  };
  return bands;
}

// VR (kt): the table at 15 degC, the 35650-lb row of band 3000 and the heavy
// rows the chart names at bands 12000 to 14000.
const std::vector<TellingBand> &VR() {
  static const std::vector<TellingBand> bands = {
      TableBand(0, {143, 141, 135, 130, 126, 122, 118, 115, 111}),
      TableBand(2000, {143, 141, 135, 130, 126, 122, 118, 115, 111}),
      StatedBand(3000, {{0, 144}}),
      TableBand(4000, {145, 143, 137, 131, 124, 121, 117, 113, 110}),
      TableBand(6000, {146, 144, 138, 132, 126, 119, 116, 112, 108}),
      TableBand(8000, {145, 144, 139, 133, 127, 120, 115, 111, 108}),
      TableBand(10000, {145, 147, 139, 134, 128, 122, 115, 110, 107}),
      TableBand(12000, {152, 150, 143, 136, 129, 123, 117, 111, 105}, {{1, 145}}),
      StatedBand(13000, {{0, 145}, {1, 145}}),
      TableBand(14000, {145, 144, 146, 134, 131, 124, 118, 112, 105}, {{1, 145}, {3, 141}}),
  };
  return bands;
}

ChartCallLog calls;

} // namespace

const std::vector<WetF12ChartCall> &WetF12ChartCalls() { return calls.Calls(); }
void ClearWetF12ChartCalls() { calls.Clear(); }

} // namespace zarn::test

namespace zarn {

ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartVRWetF12, "VR", test::VR())
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartV1WetF12, "V1", test::V1())
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartTOFLWetF12Lo, "TOFL Lo", test::ToflLo())
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartTOFLWetF12Hi, "TOFL Hi", test::ToflHi())

} // namespace zarn
