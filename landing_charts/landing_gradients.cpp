// Landing and approach climb gradients: a switch temperature picks the
// cold-side or warm-side set of eight altitude rows in OATDegC, interpolated
// at PressAltFt into a reference gradient R; fifteen weight rows in R,
// interpolated at GrossWeightLb; then wind, anti-ice and surface de-ice.
#include "landing_charts/landing_gradients.h"

#include <cmath>
#include <iterator>

#include "core/chart.h"
#include "core/curve_index.h"
#include "core/performance_state.h"
#include "landing_charts/landing_chart_tables.h"
#include "landing_charts/landing_tables.h"

namespace zarn {

namespace {

namespace landing_climb {
#include "landing_charts/landing_climb_gradient_table.inc"
} // namespace landing_climb

namespace approach_climb {
#include "landing_charts/approach_climb_gradient_table.inc"
} // namespace approach_climb

/// Weight rows of the second stage, slots 1..15.
constexpr double kGradientRowsLb[15] = {35450, 35000, 34000, 32000, 30000, 29000, 28000, 27000,
                                        26000, 25000, 24000, 23000, 22000, 21000, 20000};

double At(const Curve &c, double x) { return EvaluateCurve(c, x, SumOrder::LowFirst); }

/// Altitude rows 0, 2000 … 14000 ft in slots 1..8, linear at PressAltFt;
/// the end lines extend.
void InterpAltitude2000FtRows() {
  PerformanceState &s = State();
  s.ChartResult = InterpolateRows(
      {kAltitude2000RowsFt, 1, RowOrder::Ascending, RowEnds::Extend, RowArithmetic::ProductFirst},
      s.PressAltFt);
}

/// Slots 1..n from the rows at x.
void FillRows(std::span<const Curve> rows, double x) {
  FillSlots(rows, 1, x, SumOrder::LowFirst, State().PressAltFt);
}

struct GradientChart {
  std::span<const Curve> cold, warm, weight;
  const Curve &switch_temp, &headwind_rate, &tailwind_rate, &anti_ice;
  double anti_ice_temp; ///< Ta at PressAltFt
  double sdi_decrement; ///< percentage points
};

/// The two-stage chart and its corrections; leaves G in ChartResult.
double Gradient(const GradientChart &c) {
  PerformanceState &s = State();
  const double Ts = At(c.switch_temp, s.PressAltFt);
  FillRows(s.OATDegC < Ts ? c.cold : c.warm, s.OATDegC);
  InterpAltitude2000FtRows();
  FillRows(c.weight, s.ChartResult);
  InterpWeightLandGrad();
  double G = s.ChartResult;
  // The rates are taken at the gradient before the wind correction.
  if (s.HeadwindKt > 0)
    G = G + s.HeadwindKt * At(c.headwind_rate, G);
  else if (s.HeadwindKt < 0)
    G = G + s.HeadwindKt * At(c.tailwind_rate, G);
  if (s.EAIOn == 1 && s.OATDegC > c.anti_ice_temp)
    G = At(c.anti_ice, G);
  if (s.SDIOn == 1)
    G = G - c.sdi_decrement;
  s.ChartResult = G;
  return G;
}

} // namespace

void CalcLandClimbGrad() {
  using namespace landing_climb;
  const double Ta = At(kAntiIceTemp[0], State().PressAltFt);
  State().LandingClimbGradientPct =
      Gradient({kColdRows, kWarmRows, kWeightRows, kSwitchTemp[0], kHeadwindRate[0],
                kTailwindRate[0], kAntiIce[0], Ta, 2.5});
}

void CalcApprClimbGrad() {
  using namespace approach_climb;
  // Tested from the top down: a threshold altitude takes the piece below it.
  const double Ta = EvaluateCurveBelow(kAntiIceTemp[0], State().PressAltFt, SumOrder::LowFirst);
  State().ApproachClimbGradientPct =
      Gradient({kColdRows, kWarmRows, kWeightRows, kSwitchTemp[0], kHeadwindRate[0],
                kTailwindRate[0], kAntiIce[0], Ta, 1.0});
}

GradientTables LandingClimbGradientTables() {
  return {landing_climb::kColdRows, landing_climb::kWarmRows, landing_climb::kWeightRows};
}

GradientTables ApproachClimbGradientTables() {
  return {approach_climb::kColdRows, approach_climb::kWarmRows, approach_climb::kWeightRows};
}

std::span<const NamedCurve> LandingClimbGradientCurves() {
  return landing_climb::kLandingClimbGradientCurveIndex;
}

std::span<const NamedCurve> ApproachClimbGradientCurves() {
  return approach_climb::kApproachClimbGradientCurveIndex;
}

void InterpWeightLandGrad() {
  PerformanceState &s = State();
  s.ChartResult = InterpolateRows(
      {kGradientRowsLb, 1, RowOrder::Descending, RowEnds::Extend, RowArithmetic::ProductFirst},
      s.GrossWeightLb);
}

} // namespace zarn
