// Wind, runway-slope and engine anti-ice corrections of the flaps-20 dry
// takeoff field length, each on the distance the one before produced. A slope
// takes one rate over its whole range, with no separate rate beyond one
// percent.
#include "core/chart.h"
#include "core/curve_index.h"
#include "core/performance_state.h"
#include "takeoff_charts/mdl_to_flaps20/mdl_to_flaps20.h"
#include "takeoff_charts/runway_corrections.h"

#include "takeoff_charts/mdl_to_flaps20/tofl_corrections_table.inc"

namespace zarn {
namespace {

// H, T: headwind and tailwind rates (ft per kt); U, D: uphill and downhill
// rates (ft per percent, 0 below 3500 ft); A: the distance with anti-ice on.
constexpr Curve kH{kBpH, kPcH}, kT{kBpT, kPcT}, kU{kBpU, kPcU}, kD{kBpD, kPcD}, kA{kBpA, kPcA};
constexpr Curve kAll[] = {kH, kT, kU, kD, kA};
static_assert(CurvesWellFormed(kAll));

// The anti-ice distance is defined from this distance up; a shorter distance
// is left as it is.
constexpr double kAntiIceFromFt = 3500;

// Each piece is summed c2·L² + c1·L + c0, L² the real square.
double At(const Curve &c, double l) { return EvaluateCurve(c, l, SumOrder::HighFirst); }

} // namespace

void CorrTOFLF20() {
  PerformanceState &s = State();
  double &l = s.ChartResult;
  l = s.TOFLDryFt;
  // The wind rates are negative, so a headwind shortens and a tailwind (a
  // negative wind times a negative rate) lengthens the distance.
  CorrectForWind(
      s.HeadwindKt, [](double x) { return At(kH, x); }, [](double x) { return At(kT, x); });
  if (s.RunwaySlopePct > 0)
    l = l + At(kU, l) * s.RunwaySlopePct;
  if (s.RunwaySlopePct < 0)
    l = l + At(kD, l) * s.RunwaySlopePct;
  // Anti-ice replaces the distance by the anti-ice-on distance; only 1 is on.
  if (s.EAIOn == 1 && l >= kAntiIceFromFt)
    l = At(kA, l);
  s.TOFLDryFt = l;
}

} // namespace zarn
