// VR, flaps 20, dry runway: 15 altitude bands 0 … 14000 ft, 17 weight rows each, every
// row a curve of OATDegC; the rows are interpolated at GrossWeightLb.
#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"
#include "takeoff_charts/mdl_to_flaps20/speed_curves.h"

#include "takeoff_charts/mdl_to_flaps20/vr_table.inc"

namespace zarn {

namespace {
constexpr Band kBands[] = {
    {0, 0, kVRF20Band00000},     {1000, 0, kVRF20Band01000},  {2000, 0, kVRF20Band02000},
    {3000, 0, kVRF20Band03000},  {4000, 0, kVRF20Band04000},  {5000, 0, kVRF20Band05000},
    {6000, 0, kVRF20Band06000},  {7000, 0, kVRF20Band07000},  {8000, 0, kVRF20Band08000},
    {9000, 0, kVRF20Band09000},  {10000, 0, kVRF20Band10000}, {11000, 0, kVRF20Band11000},
    {12000, 0, kVRF20Band12000}, {13000, 0, kVRF20Band13000}, {14000, 0, kVRF20Band14000},
};
constexpr ChartTable kChart{kBands, InterpWeight, kVRF20Order};
} // namespace

void ChartVRF20(double band) { EvaluateChart(kChart, band); }

std::span<const NamedCurve> VRF20Curves() { return kVrF20CurveIndex; }

} // namespace zarn
