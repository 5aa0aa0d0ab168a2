// The flaps-12 wet corrections: V1 for the runway slope; the field length for
// the wind, the runway slope and engine anti-ice. Their tables are written
// from the highest power down and summed so.
#include "takeoff_charts/mdl_to_flaps12_wet/flaps12_wet_internal.h"
#include "takeoff_charts/mdl_to_flaps12_wet/mdl_to_flaps12_wet.h"
#include "takeoff_charts/wet_corrections.h"

#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps12_wet/tofl_corrections_table.inc"
#include "takeoff_charts/mdl_to_flaps12_wet/v1_slope_table.inc"

namespace zarn {

double V1SlopeRateWetF12At(WetV1SlopeRate rate, double v1_kt) {
  return WetCorrectionAt<kV1SlopeWetF12, kV1SlopeWetF12Order>(rate, v1_kt);
}

double ToflCorrectionWetF12At(WetDistanceFn fn, double distance_ft) {
  return WetCorrectionAt<kToflCorrectionsWetF12, kToflCorrectionsWetF12Order>(fn, distance_ft);
}

void CorrV1SlopeWetF12() { CorrectWetV1ForSlope<kV1SlopeWetF12, kV1SlopeWetF12Order>(); }

void CorrTOFLWetF12() { CorrectWetDistance<kToflCorrectionsWetF12, kToflCorrectionsWetF12Order>(); }

} // namespace zarn
