// Placeholders for the contaminated takeoff entries whose charts are not made
// yet (every contaminant with flaps 12 or 20): each gives the off-chart mark,
// as a chart of off-chart rows would, so such a takeoff ends off the chart and
// shows no figures. A distance of 0 would let
// the dry distance stand in for the contaminated one. No correction is applied
// to a distance that no chart gave.
#include "contaminated_takeoff/contaminated_entries.h"
#include "contaminated_takeoff/pending_chart.h"
#include "core/performance_state.h"

namespace zarn {

namespace {

void NoDistance() {
  PerformanceState &s = State();
  s.ChartResult = kOffChartFt;
  s.TOFLContamFt = kOffChartFt;
}

void NoSpeed(double PerformanceState::*speed) {
  PerformanceState &s = State();
  s.ChartResult = kOffChartKt;
  s.*speed = kOffChartKt;
}

} // namespace

void CalcV2Cntam2F12() { NoSpeed(&PerformanceState::ContamV2Kt); }
void CalcVRCntam2F12() { NoSpeed(&PerformanceState::ContamVRKt); }
void CalcV1Cntam2F12() { NoSpeed(&PerformanceState::ContamV1Kt); }
void CalcTOFLCntam2F12() { NoDistance(); }
void CalcVRCntam3F12() { NoSpeed(&PerformanceState::ContamVRKt); }
void CalcV1Cntam3F12() { NoSpeed(&PerformanceState::ContamV1Kt); }
void CalcTOFLCntam3F12() { NoDistance(); }
void CalcVRCntam4F12() { NoSpeed(&PerformanceState::ContamVRKt); }
void CalcV1Cntam4F12() { NoSpeed(&PerformanceState::ContamV1Kt); }
void CalcTOFLCntam4F12() { NoDistance(); }

void CalcV2Cntam2F20() { NoSpeed(&PerformanceState::ContamV2Kt); }
void CalcVRCntam2F20() { NoSpeed(&PerformanceState::ContamVRKt); }
void CalcV1Cntam2F20() { NoSpeed(&PerformanceState::ContamV1Kt); }
void CalcTOFLCntam2F20() { NoDistance(); }
void CalcVRCntam3F20() { NoSpeed(&PerformanceState::ContamVRKt); }
void CalcV1Cntam3F20() { NoSpeed(&PerformanceState::ContamV1Kt); }
void CalcTOFLCntam3F20() { NoDistance(); }
void CalcVRCntam4F20() { NoSpeed(&PerformanceState::ContamVRKt); }
void CalcV1Cntam4F20() { NoSpeed(&PerformanceState::ContamV1Kt); }
void CalcTOFLCntam4F20() { NoDistance(); }

} // namespace zarn
