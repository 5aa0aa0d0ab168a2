// The flaps-20 wet corrections: V1 for the runway slope; the takeoff distance for
// the wind, the runway slope and engine anti-ice. Their tables are written
// from c0 up and summed so.
#include "takeoff_charts/mdl_to_flaps20_wet/flaps20_wet_internal.h"
#include "takeoff_charts/mdl_to_flaps20_wet/mdl_to_flaps20_wet.h"
#include "takeoff_charts/wet_corrections.h"

#include "core/curve_index.h"
#include "takeoff_charts/mdl_to_flaps20_wet/tofl_corrections_table.inc"
#include "takeoff_charts/mdl_to_flaps20_wet/v1_slope_table.inc"

namespace zarn {

double V1SlopeRateWetF20At(WetV1SlopeRate rate, double v1_kt) {
  return WetCorrectionAt<kV1SlopeWetF20, kV1SlopeWetF20Order>(rate, v1_kt);
}

double ToflCorrectionWetF20At(WetDistanceFn fn, double distance_ft) {
  return WetCorrectionAt<kToflCorrectionsWetF20, kToflCorrectionsWetF20Order>(fn, distance_ft);
}

void CorrV1SlopeWetF20() { CorrectWetV1ForSlope<kV1SlopeWetF20, kV1SlopeWetF20Order>(); }

void CorrTOFLWetF20() { CorrectWetDistance<kToflCorrectionsWetF20, kToflCorrectionsWetF20Order>(); }

} // namespace zarn
