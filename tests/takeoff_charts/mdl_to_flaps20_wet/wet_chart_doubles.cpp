// The wet flaps-20 charts' stated rows at 15 degC as charts of constant rows.
#include "tests/takeoff_charts/mdl_to_flaps20_wet/wet_chart_doubles.h"

#include "takeoff_charts/mdl_to_flaps20_wet/mdl_to_flaps20_wet.h"
#include "tests/support/telling_rows_chart.h"
#include "tests/takeoff_charts/stated_rows.h"

namespace zarn::test {
namespace {

constexpr double kMarkFt = 999999, kMarkKt = 9999;

// Distance (ft): each chart's table at 15 degC; the lower chart's lightest
// and heaviest rows of bands 1000, 3000 and 5000; the upper chart's 35450-lb
// row of band 10000, its marks and the rows beside them at bands 13000 and
// 14000, and the cells the entry figures state (30000 lb at 14000 ft,
// 27000 lb at 9000 ft).
const std::vector<TellingBand> &ToflLo() {
  static const std::vector<TellingBand> bands = {
      TableBand(0, {6658, 6376, 5640, 5413, 5302, 5190, 5076, 4948, 4720}),
      StatedBand(1000, {{0, 6775}, {16, 4884}}),
      TableBand(2000, {7044, 6736, 5989, 5865, 5739, 5611, 5480, 5291, 5048}),
      StatedBand(3000, {{0, 7598}, {16, 5163}}),
      TableBand(4000, {8277, 7912, 6868, 6065, 5928, 5788, 5648, 5503, 5271}),
      StatedBand(5000, {{0, 8907}, {16, 5382}}),
      TableBand(6000, {9661, 9343, 8043, 6943, 6122, 5973, 5821, 5665, 5507}),
  };
  return bands;
}

const std::vector<TellingBand> &ToflHi() {
  static const std::vector<TellingBand> bands = {
      ToflLo().back(),
      TableBand(8000, {10848, 10359, 9290, 8080, 6930, 6186, 6021, 5855, 5684}),
      StatedBand(9000, {{10, 6373}}),
      TableBand(10000, {10820, 11667, 10532, 9338, 8083, 6871, 6236, 6056, 5873}, {{1, 10672}}),
      TableBand(12000, {11815, 11390, 11075, 10675, 9334, 8171, 6888, 6239, 6044}),
      StatedBand(13000, {{0, kMarkFt}, {1, kMarkFt}, {2, kMarkFt}, {3, 11435}}),
      TableBand(14000, {kMarkFt, kMarkFt, 11377, 11274, 10919, 9438, 8187, 6873, 6242},
                {{1, kMarkFt}, {3, kMarkFt}, {7, 10438}}),
  };
  return bands;
}

// V1 (kt): the table at 15 degC; the marks, the 0 and the rows beside them at
// bands 13000 and 14000; the rows named out of weight order; the entry
// figures' cells.
const std::vector<TellingBand> &V1() {
  static const std::vector<TellingBand> bands = {
      TableBand(0, {126, 123, 115, 114, 114, 114, 115, 115, 112}),
      TableBand(2000, {125, 122, 115, 115, 115, 116, 116, 114, 111}),
      TableBand(4000, {129, 126, 118, 111, 111, 111, 112, 112, 110}),
      TableBand(6000, {135, 132, 122, 114, 107, 107, 107, 108, 108}),
      TableBand(8000, {136, 130, 125, 118, 109, 103, 104, 104, 104}),
      StatedBand(9000, {{10, 102}}),
      TableBand(10000, {135, 138, 126, 121, 113, 104, 100, 100, 100}, {{1, 134}}),
      TableBand(12000, {130, 128, 129, 126, 117, 108, 100, 96, 96}, {{3, 125}}),
      StatedBand(13000, {{0, kMarkKt}, {1, kMarkKt}, {2, kMarkKt}, {3, 136}}),
      TableBand(14000, {kMarkKt, kMarkKt, 123, 125, 122, 110, 104, 95, 92},
                {{1, kMarkKt}, {3, 0}, {5, 129}, {7, 121}}),
  };
  return bands;
}

// VR (kt): the table at 15 degC; the 140-kt heavy rows; the marks and the
// rows beside them; the entry figures' cells.
const std::vector<TellingBand> &VR() {
  static const std::vector<TellingBand> bands = {
      TableBand(0, {139, 137, 132, 129, 125, 121, 118, 115, 112}),
      TableBand(2000, {139, 137, 132, 129, 125, 121, 117, 114, 111}),
      TableBand(4000, {141, 139, 133, 127, 123, 120, 116, 113, 110}),
      StatedBand(5000, {{0, 140}}),
      TableBand(6000, {140, 140, 134, 128, 122, 118, 115, 112, 108}, {{1, 140}}),
      TableBand(8000, {144, 142, 134, 129, 123, 117, 113, 110, 107}),
      StatedBand(9000, {{10, 117}}),
      TableBand(10000, {140, 144, 134, 129, 124, 118, 112, 109, 106}, {{1, 146}}),
      TableBand(12000, {140, 139, 140, 133, 126, 119, 113, 108, 104}, {{1, 140}}),
      StatedBand(13000, {{0, kMarkKt}, {1, kMarkKt}, {2, kMarkKt}, {3, 136}}),
      TableBand(14000, {kMarkKt, kMarkKt, 134, 136, 124, 120, 114, 108, 103},
                {{1, kMarkKt}, {3, kMarkKt}, {7, 126}}),
  };
  return bands;
}

ChartCallLog calls;

} // namespace

const std::vector<WetF20ChartCall> &WetF20ChartCalls() { return calls.Calls(); }
void ClearWetF20ChartCalls() { calls.Clear(); }

} // namespace zarn::test

namespace zarn {

ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartVRWetF20, "VR", test::VR())
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartV1WetF20, "V1", test::V1())
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartTOFLWetF20Lo, "TOFL Lo", test::ToflLo())
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartTOFLWetF20Hi, "TOFL Hi", test::ToflHi())

} // namespace zarn
