// Altitude rows 2000 ft apart (slots 1..8 = 0, 2000, …, 14000 ft).
#include "core/performance_state.h"
#include "takeoff/thrust_speeds_gradients.h"

namespace zarn {

void InterpAltitude2000Ft(double altitude) {
  PerformanceState &s = State();
  const auto &S = s.ChartSlot;
  // Tests H < 2000·j ascending, strict; from 12000 ft the top pair extends.
  int k = 7;
  for (int j = 1; j <= 6; ++j) {
    if (altitude < 2000.0 * j) {
      k = j;
      break;
    }
  }
  const double f = (2000.0 * k - altitude) / 2000;
  s.ChartResult = S[k + 1] - (S[k + 1] - S[k]) * f;
}

} // namespace zarn
