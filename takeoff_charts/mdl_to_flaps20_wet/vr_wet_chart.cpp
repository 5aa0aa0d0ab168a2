// VR, flaps 20, wet runway: 15 altitude bands 0 … 14000 ft, 17 weight rows each,
// every row a curve of OATDegC; the rows are interpolated at GrossWeightLb.
#include "core/chart.h"
#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps20_wet/mdl_to_flaps20_wet.h"
#include "takeoff_charts/mdl_to_flaps20_wet/vr_wet_curves.h"

#include "takeoff_charts/mdl_to_flaps20_wet/vr_wet_table.inc"

namespace zarn {

namespace {
constexpr Band kBands[] = {
    {0, 0, kVRWetF20Band00000},     {1000, 0, kVRWetF20Band01000},  {2000, 0, kVRWetF20Band02000},
    {3000, 0, kVRWetF20Band03000},  {4000, 0, kVRWetF20Band04000},  {5000, 0, kVRWetF20Band05000},
    {6000, 0, kVRWetF20Band06000},  {7000, 0, kVRWetF20Band07000},  {8000, 0, kVRWetF20Band08000},
    {9000, 0, kVRWetF20Band09000},  {10000, 0, kVRWetF20Band10000}, {11000, 0, kVRWetF20Band11000},
    {12000, 0, kVRWetF20Band12000}, {13000, 0, kVRWetF20Band13000}, {14000, 0, kVRWetF20Band14000},
};
constexpr ChartTable kChart{kBands, InterpWeight, kVRWetF20Order};
} // namespace

void ChartVRWetF20(double band) { EvaluateChart(kChart, band); }

std::span<const NamedCurve> VRWetF20Curves() { return kVrWetF20CurveIndex; }

} // namespace zarn
