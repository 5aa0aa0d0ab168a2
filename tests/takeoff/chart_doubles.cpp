// Doubles of every chart, thrust, speed and gradient procedure the takeoff
// computation calls. Entry procedures also run a small echo chart through
// the real two-band entry, so chart-evaluation counts follow the real pattern
// (two evaluations per entry, one per altitude-row limit).
#include "tests/takeoff/chart_doubles.h"

#include <algorithm>

#include "contaminated_takeoff/contaminated_routers.h"
#include "core/chart.h"
#include "core/performance_state.h"
#include "landing_charts/vref.h"
#include "takeoff_charts/thrust_speeds_gradients/thrust_speeds_gradients.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "takeoff_charts/mdl_to_flaps00_wet/mdl_to_flaps00_wet.h"
#include "takeoff_charts/mdl_to_flaps12/mdl_to_flaps12.h"
#include "takeoff_charts/mdl_to_flaps12_wet/mdl_to_flaps12_wet.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"
#include "takeoff_charts/mdl_to_flaps20_wet/mdl_to_flaps20_wet.h"

namespace zarn::test {

namespace {

// Stands in for the chart procedures at link time: each definition in namespace zarn hands its
// name, a target field and a configured value to one of the helpers here. A helper logs the name,
// runs the echo chart where a fill should be counted, then writes the value to the shared
// performance state. This one object holds both the values to return and the records of the calls,
// so a test resets it, sets its values, runs the computation and then reads the records. Linking
// the real procedures as well would define the same functions twice.
ChartDoubles doubles;

// Echo chart: every band 0..14000 ft, slots 0..16 constant at the weight row.
constexpr Piece kRowPieces[17] = {{35650}, {35450}, {35000}, {34000}, {33000}, {32000},
                                  {31000}, {30000}, {29000}, {28000}, {27000}, {26000},
                                  {25000}, {24000}, {23000}, {22000}, {21000}};
// Each curve has no breakpoints and a single constant piece, so temperature does not affect it.
// The curves only view kRowPieces, which must outlive them.
const Curve kRowCurves[17] = {
    {{}, {kRowPieces + 0, 1}},  {{}, {kRowPieces + 1, 1}},  {{}, {kRowPieces + 2, 1}},
    {{}, {kRowPieces + 3, 1}},  {{}, {kRowPieces + 4, 1}},  {{}, {kRowPieces + 5, 1}},
    {{}, {kRowPieces + 6, 1}},  {{}, {kRowPieces + 7, 1}},  {{}, {kRowPieces + 8, 1}},
    {{}, {kRowPieces + 9, 1}},  {{}, {kRowPieces + 10, 1}}, {{}, {kRowPieces + 11, 1}},
    {{}, {kRowPieces + 12, 1}}, {{}, {kRowPieces + 13, 1}}, {{}, {kRowPieces + 14, 1}},
    {{}, {kRowPieces + 15, 1}}, {{}, {kRowPieces + 16, 1}}};
// All bands share the same curves, so the altitude does not change the echoed value either.
const Band kBands[15] = {{0, 0, kRowCurves},     {1000, 0, kRowCurves},  {2000, 0, kRowCurves},
                         {3000, 0, kRowCurves},  {4000, 0, kRowCurves},  {5000, 0, kRowCurves},
                         {6000, 0, kRowCurves},  {7000, 0, kRowCurves},  {8000, 0, kRowCurves},
                         {9000, 0, kRowCurves},  {10000, 0, kRowCurves}, {11000, 0, kRowCurves},
                         {12000, 0, kRowCurves}, {13000, 0, kRowCurves}, {14000, 0, kRowCurves}};
const ChartTable kEcho{kBands, InterpWeight};

void EchoChart(double band) { EvaluateChart(kEcho, band); }

// The switch silences only the names; the weight and condition records of the other helpers are
// kept regardless.
void Log(const char *name) {
  if (doubles.log_calls)
    doubles.calls.emplace_back(name);
}

/// An entry procedure: the two-band pattern, then the double's value.
void Entry(const char *name, double &result, double value) {
  // The echo run comes before the assignments because a chart fill works on the shared state; the
  // configured value must be the last one written to ChartResult.
  Log(name);
  EntryTwoBands(EchoChart);
  result = value;
  State().ChartResult = value;
}

/// An altitude-row limit procedure: one chart fill, then the value.
void Limit(const char *name, int element, double value) {
  // The element picks the limit: 2 for climb, 3 for brake energy. A single fill at band 0 is
  // enough, since the value returned does not come from the echo chart.
  Log(name);
  EchoChart(0);
  State().TOWLimitLb[element] = value;
  State().ChartResult = value;
}

// The weight is recorded on each call, so a weight search can be followed step by step: at 30000
// lb, 30000 is appended and tofl_dry(30000) ends in TOFLDryFt. The wet and contaminated helpers
// keep no such record.
void Dry(const char *name) {
  doubles.tofl_weights.push_back(State().GrossWeightLb);
  Entry(name, State().TOFLDryFt, doubles.tofl_dry(State().GrossWeightLb));
}
void Wet(const char *name) {
  Entry(name, State().TOFLWetFt, doubles.tofl_wet(State().GrossWeightLb));
}
void Contam(const char *name) {
  Entry(name, State().TOFLContamFt, doubles.tofl_contam(State().GrossWeightLb));
}
// Notes the pressure altitude and temperature in the state at the call, before the echo run.
void V2(const char *name) {
  doubles.v2_at.emplace_back(State().PressAltFt, State().OATDegC);
  Entry(name, State().V2Kt, doubles.v2);
}

// Altitude and temperature come from the arguments, not from the state, while the weight is read
// from the state. No echo chart runs, so this adds nothing to the evaluation count.
void Gradient(const char *name, double altitude, double temperature) {
  Log(name);
  PerformanceState &s = State();
  doubles.gradient_weights.push_back(s.GrossWeightLb);
  doubles.gradient_at.emplace_back(altitude, temperature);
  s.SecondSegmentGradientPct = doubles.second_seg(s.GrossWeightLb, altitude, temperature);
  s.ChartResult = s.SecondSegmentGradientPct;
}

// For procedures that should count no chart evaluation: the same as Entry without the echo run.
void Set(const char *name, double &result, double value) {
  Log(name);
  result = value;
  State().ChartResult = value;
}

} // namespace

ChartDoubles &Doubles() { return doubles; }

// Restores the default values as well as clearing the records, so a test must set its own values
// after this call, not before.
void ResetDoubles() {
  doubles = ChartDoubles{};
  ResetState();
}

// Matches the whole name, and gives 0 for calls made while log_calls was off.
int CallCount(const std::string &name) {
  return static_cast<int>(std::count(doubles.calls.begin(), doubles.calls.end(), name));
}

} // namespace zarn::test

namespace zarn {

using namespace zarn::test;

void BrakeEnergyWtF00() { Limit("BrakeEnergyWtF00", 3, Doubles().brake_wt); }
void BrakeEnergyWtF12() { Limit("BrakeEnergyWtF12", 3, Doubles().brake_wt); }
void ClimbWtF00() { Limit("ClimbWtF00", 2, Doubles().climb_wt); }
void ClimbWtF12() { Limit("ClimbWtF12", 2, Doubles().climb_wt); }
void ClimbWtF20() { Limit("ClimbWtF20", 2, Doubles().climb_wt); }
// Writes the same element 2 as the other climb limits, so whichever runs last decides the limit
// left in the state.
void ClimbWtCntam() { Limit("ClimbWtCntam", 2, Doubles().climb_cntam); }

void CalcV2F00() { V2("CalcV2F00"); }
void CalcV2F12() { V2("CalcV2F12"); }
void CalcV2F20() { V2("CalcV2F20"); }
void CalcVRF00() { Entry("CalcVRF00", State().VRKt, Doubles().vr); }
void CalcVRF12() { Entry("CalcVRF12", State().VRKt, Doubles().vr); }
void CalcVRF20() { Entry("CalcVRF20", State().VRKt, Doubles().vr); }
void CalcVRWetF00() { Entry("CalcVRWetF00", State().VRKt, Doubles().vr); }
void CalcVRWetF12() { Entry("CalcVRWetF12", State().VRKt, Doubles().vr); }
void CalcVRWetF20() { Entry("CalcVRWetF20", State().VRKt, Doubles().vr); }
void CalcV1F00() { Entry("CalcV1F00", State().V1Kt, Doubles().v1); }
void CalcV1F12() { Entry("CalcV1F12", State().V1Kt, Doubles().v1); }
void CalcV1F20() { Entry("CalcV1F20", State().V1Kt, Doubles().v1); }
void CalcV1WetF00() { Entry("CalcV1WetF00", State().V1Kt, Doubles().v1); }
void CalcV1WetF12() { Entry("CalcV1WetF12", State().V1Kt, Doubles().v1); }
void CalcV1WetF20() { Entry("CalcV1WetF20", State().V1Kt, Doubles().v1); }
void CalcTOFLF00() { Dry("CalcTOFLF00"); }
void CalcTOFLF12() { Dry("CalcTOFLF12"); }
void CalcTOFLF20() { Dry("CalcTOFLF20"); }
void CalcTOFLWetF00() { Wet("CalcTOFLWetF00"); }
void CalcTOFLWetF12() { Wet("CalcTOFLWetF12"); }
void CalcTOFLWetF20() { Wet("CalcTOFLWetF20"); }

// The contaminated speed is also copied to V2Kt, so code reading the general field sees it; a V2
// stored there earlier is lost.
void RouteV2Cntam() {
  Doubles().v2_at.emplace_back(State().PressAltFt, State().OATDegC);
  Entry("RouteV2Cntam", State().ContamV2Kt, Doubles().contam_v2);
  State().V2Kt = State().ContamV2Kt;
}
void RouteVRCntam() {
  Entry("RouteVRCntam", State().ContamVRKt, Doubles().contam_vr);
  State().VRKt = State().ContamVRKt;
}
// Unlike the V2 and VR routers, this leaves V1Kt as it was.
void RouteV1Cntam() { Entry("RouteV1Cntam", State().ContamV1Kt, Doubles().contam_v1); }
// The three distance routers give the same value for the same weight; only the logged name tells
// which one was called.
void RouteTOFLCntam2() { Contam("RouteTOFLCntam2"); }
void RouteTOFLCntam3() { Contam("RouteTOFLCntam3"); }
void RouteTOFLCntam4() { Contam("RouteTOFLCntam4"); }

void CalcVref() { Set("CalcVref", State().VrefKt, Doubles().vref); }

void CalcTakeoffN1() { Set("CalcTakeoffN1", State().TakeoffN1Pct, Doubles().takeoff_n1); }
void RouteFinalSegN1() { Set("RouteFinalSegN1", State().FinalSegmentN1Pct, Doubles().final_n1); }
// One logged call sets three speeds; ChartResult keeps the first, vfr.
void CalcRetractSpeeds() {
  Set("CalcRetractSpeeds", State().VfrKt, Doubles().vfr);
  State().VsrKt = Doubles().vsr;
  State().VenrKt = Doubles().venr;
}
void CalcVmcg() { Set("CalcVmcg", State().VmcgKt, Doubles().vmcg); }
void CalcVmca() { Set("CalcVmca", State().VmcaKt, Doubles().vmca); }
void CalcFinalSegGrad() {
  Set("CalcFinalSegGrad", State().FinalSegmentGradientPct, Doubles().final_grad);
}
void CalcSecondSegGradF00(double a, double t) { Gradient("CalcSecondSegGradF00", a, t); }
void CalcSecondSegGradF12(double a, double t) { Gradient("CalcSecondSegGradF12", a, t); }
void CalcSecondSegGradF20(double a, double t) { Gradient("CalcSecondSegGradF20", a, t); }

} // namespace zarn
