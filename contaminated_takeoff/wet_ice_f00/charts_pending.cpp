// The wet-ice flaps-0 charts not made yet, each holding its bands at the
// off-chart mark. Each chart leaves this file when its table is made.
#include "contaminated_takeoff/pending_chart.h"
#include "contaminated_takeoff/wet_ice_f00/wet_ice_f00.h"

namespace zarn {

void ChartTOFLCntam4F00Lo(double band) { OffChartRows(band, 0, 6000, kOffChartFt); }
void ChartTOFLCntam4F00Hi(double band) { OffChartRows(band, 6000, 10000, kOffChartFt); }
void ChartV1Cntam4F00Lo(double band) { OffChartRows(band, 0, 6000, kOffChartKt); }
void ChartV1Cntam4F00Hi(double band) { OffChartRows(band, 6000, 10000, kOffChartKt); }

} // namespace zarn
