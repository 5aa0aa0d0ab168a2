// The flaps-0 slush-group charts' rows at 15 degC as charts of constant rows.
#include "tests/contaminated_takeoff/mdl_f00_cntam2/slush_chart_doubles.h"

#include <span>

#include "contaminated_takeoff/mdl_f00_cntam2/mdl_f00_cntam2.h"
#include "tests/support/telling_rows_chart.h"

namespace zarn::test {
namespace {

#include "tests/contaminated_takeoff/mdl_f00_cntam2/telling_rows.inc"

// The speed charts state one table over bands 0 .. 10000 ft: the low charts
// hold its first seven bands (0 .. 6000), the high charts its last five
// (6000 .. 10000).
std::span<const TellingBand> Low(std::span<const TellingBand> all) { return all.first(7); }
std::span<const TellingBand> High(std::span<const TellingBand> all) { return all.last(5); }

/// The calls as texts: the chart's name and the band.
struct SlushCallLog {
  void Evaluate(const char *name, const TellingRowsChart &chart, double band) {
    calls.push_back(std::string(name) + " " + std::to_string(static_cast<long>(band)));
    chart.Evaluate(band);
  }
  std::vector<std::string> calls;
} slush_calls;

} // namespace

const std::vector<std::string> &SlushChartCalls() { return slush_calls.calls; }
void ClearSlushChartCalls() { slush_calls.calls.clear(); }

} // namespace zarn::test

namespace zarn {

using test::High;
using test::Low;

ZARN_TELLING_ROWS_DOUBLE(test::slush_calls, ChartTOFLCntam2F00Lo, "TOFL Lo", test::kToflLo)
ZARN_TELLING_ROWS_DOUBLE(test::slush_calls, ChartTOFLCntam2F00Hi, "TOFL Hi", test::kToflHi)
ZARN_TELLING_ROWS_DOUBLE(test::slush_calls, ChartV1Cntam2F00Lo, "V1 Lo", Low(test::kV1))
ZARN_TELLING_ROWS_DOUBLE(test::slush_calls, ChartV1Cntam2F00Hi, "V1 Hi", High(test::kV1))
ZARN_TELLING_ROWS_DOUBLE(test::slush_calls, ChartVRCntam2F00Lo, "VR Lo", Low(test::kVR))
ZARN_TELLING_ROWS_DOUBLE(test::slush_calls, ChartVRCntam2F00Hi, "VR Hi", High(test::kVR))
ZARN_TELLING_ROWS_DOUBLE(test::slush_calls, ChartV2Cntam2F00Lo, "V2 Lo", Low(test::kV2))
ZARN_TELLING_ROWS_DOUBLE(test::slush_calls, ChartV2Cntam2F00Hi, "V2 Hi", High(test::kV2))

} // namespace zarn
