// VR, flaps 0, slush, standing water or loose snow, bands 0 .. 6000 ft,
// 17 weight rows per band, each a curve of OATDegC, then InterpWeight.
#include "contaminated_takeoff/mdl_f00_cntam2/band6000_rows.h"
#include "contaminated_takeoff/mdl_f00_cntam2/mdl_f00_cntam2.h"
#include "contaminated_takeoff/mdl_f00_cntam2/speed_curves.h"
#include "core/chart.h"
#include "core/curve_index.h"

#include "contaminated_takeoff/mdl_f00_cntam2/vr_low_table.inc"

namespace zarn {
namespace {

constexpr Band kBands[] = {
    {0, 0, kVRCntam2F00LoBand00000},    {1000, 0, kVRCntam2F00LoBand01000},
    {2000, 0, kVRCntam2F00LoBand02000}, {3000, 0, kVRCntam2F00LoBand03000},
    {4000, 0, kVRCntam2F00LoBand04000}, {5000, 0, kVRCntam2F00LoBand05000},
    {6000, 0, kVRCntam2F00LoBand06000},
};
constexpr ChartTable kChart{kBands, InterpWeight, kVRCntam2F00LoOrder};

} // namespace

std::span<const Curve> VRCntam2F00Band6000Rows() { return kVRCntam2F00LoBand06000; }

std::span<const NamedCurve> VRCntam2F00LoCurves() { return kVrCntam2F00LoCurveIndex; }

void ChartVRCntam2F00Lo(double band) { EvaluateChart(kChart, band); }

} // namespace zarn
