#pragma once
// The corrections of the wet-runway takeoff charts at flaps 12 and 20, which
// share one layout: V1 for the runway slope, and the takeoff distance for the
// wind, the runway slope and engine anti-ice, each step on the value the one
// before left in ChartResult. Each module passes its own transcribed tables.

#include "core/chart.h"
#include "core/performance_state.h"
#include "takeoff_charts/runway_corrections.h"

namespace zarn {

/// The V1 slope rates of a wet correction table, kt per percent at a V1 (kt),
/// in table order.
enum class WetV1SlopeRate { DownFirst, DownBeyond, UpFirst, UpBeyond };

/// The functions of a wet distance correction table at a distance (ft), in
/// table order: the wind rates (ft per kt), the slope rates (ft per percent)
/// and the distance with anti-ice on (ft).
enum class WetDistanceFn { Headwind, Tailwind, DownFirst, DownBeyond, UpFirst, UpBeyond, AntiIce };

template <const Curve *Table, SumOrder Order, typename Fn> double WetCorrectionAt(Fn fn, double x) {
  return EvaluateCurve(Table[static_cast<int>(fn)], x, Order);
}

/// V1Kt corrected for RunwaySlopePct in two stretches beyond one percent; the
/// result is left in V1Kt and ChartResult.
template <const Curve *Rates, SumOrder Order> void CorrectWetV1ForSlope() {
  using R = WetV1SlopeRate;
  PerformanceState &s = State();
  s.ChartResult = s.V1Kt;
  CorrectForSlope(s.RunwaySlopePct,
                  {[](double v) { return WetCorrectionAt<Rates, Order>(R::DownFirst, v); },
                   [](double v) { return WetCorrectionAt<Rates, Order>(R::DownBeyond, v); },
                   [](double v) { return WetCorrectionAt<Rates, Order>(R::UpFirst, v); },
                   [](double v) { return WetCorrectionAt<Rates, Order>(R::UpBeyond, v); }});
  s.V1Kt = s.ChartResult;
}

/// TOFLWetFt corrected for HeadwindKt, then RunwaySlopePct (two stretches
/// beyond one percent), then engine anti-ice (only the value 1 is on); the
/// result is left in TOFLWetFt and ChartResult.
template <const Curve *Fns, SumOrder Order> void CorrectWetDistance() {
  using F = WetDistanceFn;
  PerformanceState &s = State();
  double &d = s.ChartResult;
  d = s.TOFLWetFt;
  // Both wind rates are negative: a headwind shortens the distance, a
  // tailwind (a negative component) lengthens it.
  CorrectForWind(
      s.HeadwindKt, [](double x) { return WetCorrectionAt<Fns, Order>(F::Headwind, x); },
      [](double x) { return WetCorrectionAt<Fns, Order>(F::Tailwind, x); });
  CorrectForSlope(s.RunwaySlopePct,
                  {[](double x) { return WetCorrectionAt<Fns, Order>(F::DownFirst, x); },
                   [](double x) { return WetCorrectionAt<Fns, Order>(F::DownBeyond, x); },
                   [](double x) { return WetCorrectionAt<Fns, Order>(F::UpFirst, x); },
                   [](double x) { return WetCorrectionAt<Fns, Order>(F::UpBeyond, x); }});
  // The anti-ice table leaves a short distance as it is by its own first piece.
  if (s.EAIOn == 1)
    d = WetCorrectionAt<Fns, Order>(F::AntiIce, d);
  s.TOFLWetFt = d;
}

} // namespace zarn
