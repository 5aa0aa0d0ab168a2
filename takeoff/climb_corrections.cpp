/*
 * Interpolates chart slots between descending weight rows and shifts a gradient by wind, with one
 * rate curve for headwind and another for tailwind.
 */
#include "takeoff/climb_corrections.h"

#include "core/performance_state.h"

namespace zarn {

void InterpWeightRows(const double (&rows)[17]) {
  PerformanceState &s = State();
  const double W = s.GrossWeightLb;
  const auto &S = s.ChartSlot;
  int k = 15;
  for (int r = 0; r < 15; ++r) {
    if (W > rows[r + 1]) {
      k = r;
      break;
    }
  }
  // Above rows[0] the top pair extends; at or below rows[15] the last does.
  const double f = (rows[k] - W) / (rows[k] - rows[k + 1]);
  s.ChartResult = S[k] - (S[k] - S[k + 1]) * f;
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
