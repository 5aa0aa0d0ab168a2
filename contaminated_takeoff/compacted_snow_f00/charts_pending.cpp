// The compacted-snow flaps-0 charts not made yet, each holding its bands at the
// off-chart mark. Each chart leaves this file when its table is made.
#include "contaminated_takeoff/compacted_snow_f00/compacted_snow_f00.h"
#include "contaminated_takeoff/pending_chart.h"

namespace zarn {

void ChartTOFLCntam3F00Lo(double band) { OffChartRows(band, 0, 6000, kOffChartFt); }
void ChartTOFLCntam3F00Hi(double band) { OffChartRows(band, 6000, 10000, kOffChartFt); }
void ChartV1Cntam3F00Lo(double band) { OffChartRows(band, 0, 6000, kOffChartKt); }
void ChartV1Cntam3F00Hi(double band) { OffChartRows(band, 6000, 10000, kOffChartKt); }

} // namespace zarn
