// VR, flaps 0, wet ice, bands 0 .. 6000 ft, 17 weight rows per band,
// each a curve of OATDegC, then InterpWeight.
#include "contaminated_takeoff/wet_ice_f00/band6000_rows.h"
#include "contaminated_takeoff/wet_ice_f00/wet_ice_f00.h"
#include "contaminated_takeoff/wet_ice_f00/vr_curves.h"
#include "core/chart.h"
#include "core/curve_index.h"

#include "contaminated_takeoff/wet_ice_f00/vr_low_table.inc"

namespace zarn {
namespace {

constexpr Band kBands[] = {
    {0, 0, kVRCntam4F00LoBand00000},    {1000, 0, kVRCntam4F00LoBand01000},
    {2000, 0, kVRCntam4F00LoBand02000}, {3000, 0, kVRCntam4F00LoBand03000},
    {4000, 0, kVRCntam4F00LoBand04000}, {5000, 0, kVRCntam4F00LoBand05000},
    {6000, 0, kVRCntam4F00LoBand06000},
};
constexpr ChartTable kChart{kBands, InterpWeight, kVRCntam4F00LoOrder};

} // namespace

std::span<const Curve> VRCntam4F00Band6000Rows() { return kVRCntam4F00LoBand06000; }

std::span<const NamedCurve> VRCntam4F00LoCurves() { return kVrCntam4F00LoCurveIndex; }

void ChartVRCntam4F00Lo(double band) { EvaluateChart(kChart, band); }

} // namespace zarn
