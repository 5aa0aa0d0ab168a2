// VR, flaps 0, wet ice, bands 6000 .. 10000 ft, 17 weight rows per
// band, each a curve of OATDegC, then InterpWeight. Band 6000 is the low
// chart's own table, so the two charts agree there at every temperature.
#include "contaminated_takeoff/wet_ice_f00/band6000_rows.h"
#include "contaminated_takeoff/wet_ice_f00/wet_ice_f00.h"
#include "contaminated_takeoff/wet_ice_f00/vr_curves.h"
#include "core/chart.h"
#include "core/curve_index.h"

#include "contaminated_takeoff/wet_ice_f00/vr_high_table.inc"

namespace zarn {
namespace {

const ChartTable &Chart() {
  static const Band bands[] = {
      {6000, 0, VRCntam4F00Band6000Rows()}, {7000, 0, kVRCntam4F00HiBand07000},
      {8000, 0, kVRCntam4F00HiBand08000},   {9000, 0, kVRCntam4F00HiBand09000},
      {10000, 0, kVRCntam4F00HiBand10000},
  };
  static const ChartTable chart{bands, InterpWeight, kVRCntam4F00HiOrder};
  return chart;
}

} // namespace

std::span<const NamedCurve> VRCntam4F00HiCurves() { return kVrCntam4F00HiCurveIndex; }

void ChartVRCntam4F00Hi(double band) { EvaluateChart(Chart(), band); }

} // namespace zarn
