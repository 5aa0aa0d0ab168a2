/*
 * Interpolates a gradient's weight rows at the current gross weight, and adds to a gradient its
 * wind rate times the signed wind; a zero wind returns G unchanged.
 */
#include "takeoff_charts/thrust_speeds_gradients/climb_corrections.h"

#include "core/performance_state.h"

namespace zarn {

void InterpWeightRows(const double (&rows)[17]) {
  PerformanceState &s = State();
  s.ChartResult = InterpolateRows({rows, 0, RowOrder::Descending}, s.GrossWeightLb);
}

double WindCorrected(double G, std::span<const Curve> rates, SumOrder order) {
  const double wind = State().HeadwindKt;
  if (wind > 0)
    return G + EvaluateCurve(rates[0], G, order) * wind;
  if (wind < 0)
    return G + EvaluateCurve(rates[1], G, order) * wind;
  return G;
}

} // namespace zarn
