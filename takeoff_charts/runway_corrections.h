#pragma once
// The wind and runway-slope corrections the takeoff chart modules apply to
// their V1, field lengths and limit weights, on the value in ChartResult.

#include "core/performance_state.h"

namespace zarn {

/// The four rates of a slope correction; each maps the value being corrected
/// to its change per percent of slope.
struct SlopeRates {
  double (*down_first)(double);  ///< downhill, the first percent
  double (*down_beyond)(double); ///< downhill, beyond −1 %
  double (*up_first)(double);    ///< uphill, the first percent
  double (*up_beyond)(double);   ///< uphill, beyond +1 %
};

/// Corrects ChartResult for the runway slope s (percent, + uphill) in two
/// stretches: the first percent at the rate for the value before it, the
/// slope beyond one percent at the rate for the value after the first
/// percent. The tests are strict, so s = ±1 takes the one-stretch form.
inline void CorrectForSlope(double s, const SlopeRates &r) {
  double &v = State().ChartResult;
  if (s < 0) {
    if (s < -1) {
      v = v - r.down_first(v);
      v = v + r.down_beyond(v) * (s + 1);
    } else {
      v = v + r.down_first(v) * s;
    }
  }
  if (s > 0) {
    if (s > 1) {
      v = v + r.up_first(v);
      v = v + r.up_beyond(v) * (s - 1);
    } else {
      v = v + r.up_first(v) * s;
    }
  }
}

/// Corrects ChartResult for the wind component w (kt, + headwind): a headwind
/// at the headwind rate, a tailwind at the tailwind rate (each per kt, at the
/// value before the step), so at most one of the two acts.
inline void CorrectForWind(double w, double (*headwind)(double), double (*tailwind)(double)) {
  double &v = State().ChartResult;
  if (w > 0)
    v = v + headwind(v) * w;
  if (w < 0)
    v = v + tailwind(v) * w;
}

} // namespace zarn
