// The flaps-0 wet-ice charts' rows at 15 degC as charts of constant rows.
#include "tests/contaminated_takeoff/wet_ice_f00/wet_ice_chart_doubles.h"

#include "contaminated_takeoff/wet_ice_f00/wet_ice_f00.h"

namespace zarn::test {
namespace {

#include "tests/contaminated_takeoff/wet_ice_f00/telling_rows.inc"

ChartCallLog calls;

} // namespace

ChartCallLog &WetIceChartCalls() { return calls; }

} // namespace zarn::test

namespace zarn {

ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartTOFLCntam4F00Lo, "TOFL Lo", test::kToflLo)
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartTOFLCntam4F00Hi, "TOFL Hi", test::kToflHi)
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartV1Cntam4F00Lo, "V1 Lo", test::kV1Lo)
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartV1Cntam4F00Hi, "V1 Hi", test::kV1Hi)
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartVRCntam4F00Lo, "VR Lo", test::kVRLo)
ZARN_TELLING_ROWS_DOUBLE(test::calls, ChartVRCntam4F00Hi, "VR Hi", test::kVRHi)

} // namespace zarn
