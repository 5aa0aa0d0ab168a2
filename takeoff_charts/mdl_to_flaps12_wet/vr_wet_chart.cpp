// VR, flaps 12, wet runway: 15 altitude bands 0 … 14000 ft, 17 weight rows each,
// every row a curve of OATDegC; the rows are interpolated at GrossWeightLb.
#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps12_wet/mdl_to_flaps12_wet.h"
#include "takeoff_charts/mdl_to_flaps12_wet/vr_wet_curves.h"

#include "takeoff_charts/mdl_to_flaps12_wet/vr_wet_table.inc"

namespace zarn {

namespace {
constexpr Band kBands[] = {
    {0, 0, kVRWetF12Band00000},     {1000, 0, kVRWetF12Band01000},  {2000, 0, kVRWetF12Band02000},
    {3000, 0, kVRWetF12Band03000},  {4000, 0, kVRWetF12Band04000},  {5000, 0, kVRWetF12Band05000},
    {6000, 0, kVRWetF12Band06000},  {7000, 0, kVRWetF12Band07000},  {8000, 0, kVRWetF12Band08000},
    {9000, 0, kVRWetF12Band09000},  {10000, 0, kVRWetF12Band10000}, {11000, 0, kVRWetF12Band11000},
    {12000, 0, kVRWetF12Band12000}, {13000, 0, kVRWetF12Band13000}, {14000, 0, kVRWetF12Band14000},
};
constexpr ChartTable kChart{kBands, InterpWeight, kVRWetF12Order};
} // namespace

void ChartVRWetF12(double band) { EvaluateChart(kChart, band); }

std::span<const NamedCurve> VRWetF12Curves() { return kVrWetF12CurveIndex; }

} // namespace zarn
