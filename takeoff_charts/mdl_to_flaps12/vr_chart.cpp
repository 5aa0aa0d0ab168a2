// VR, flaps 12, dry runway: 15 altitude bands 0 … 14000 ft, 17 weight rows each,
// every row a curve of OATDegC; the rows are interpolated at GrossWeightLb.
#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"
#include "takeoff_charts/mdl_to_flaps12/vr_curves.h"

#include "takeoff_charts/mdl_to_flaps12/vr_table.inc"

namespace zarn {

namespace {
constexpr Band kBands[] = {
    {0, 0, kVRF12Band00000},     {1000, 0, kVRF12Band01000},  {2000, 0, kVRF12Band02000},
    {3000, 0, kVRF12Band03000},  {4000, 0, kVRF12Band04000},  {5000, 0, kVRF12Band05000},
    {6000, 0, kVRF12Band06000},  {7000, 0, kVRF12Band07000},  {8000, 0, kVRF12Band08000},
    {9000, 0, kVRF12Band09000},  {10000, 0, kVRF12Band10000}, {11000, 0, kVRF12Band11000},
    {12000, 0, kVRF12Band12000}, {13000, 0, kVRF12Band13000}, {14000, 0, kVRF12Band14000},
};
constexpr ChartTable kChart{kBands, InterpWeight, kVRF12Order};
} // namespace

void ChartVRF12(double band) { EvaluateChart(kChart, band); }

std::span<const NamedCurve> VRF12Curves() { return kVrF12CurveIndex; }

} // namespace zarn
