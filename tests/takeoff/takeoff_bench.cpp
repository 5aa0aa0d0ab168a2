// Time of one complete takeoff calculation with a SID and with an obstacle
// search, on chart doubles whose entry procedures run the two-band chart
// pattern; reports chart evaluations and distance and gradient calls per run.
#include <benchmark/benchmark.h>

#include "core/chart.h"
#include "core/performance_state.h"
#include "takeoff/takeoff_calc.h"
#include "tests/takeoff/chart_doubles.h"

namespace zarn {
namespace {

void Prepare(int mode) {
  test::ResetDoubles();
  test::Doubles().log_calls = false;
  test::Doubles().tofl_dry = [](double w) { return 5000 + 0.4 * (w - 21000); };
  // Gradient falling with weight: the obstacle limits at some 28000 lb.
  test::Doubles().second_seg = [](double w, double, double) { return 4 + (30000 - w) / 2000; };
  PerformanceState &s = State();
  s.ABOperative = s.ASKOperative = s.TROperative = 1;
  s.RunwayLengthFt = 9500;
  s.PressAltFt = 1000;
  s.OATDegC = 20;
  s.FieldElevationCopyFt = 1000;
  s.ObsSIDMode = mode;
  s.SIDGradientFtPerNm = 400;
  s.SIDAltitudeFt = 3000;
  s.ObstacleHeightFt = 600;
  s.ObstacleDistanceFt = 12000;
}

void Takeoff(benchmark::State &state, int mode) {
  Prepare(mode);
  PerformanceState saved = State();
  unsigned long long evaluations = 0, tofl = 0, gradients = 0;
  for (auto _ : state) {
    State() = saved;
    test::Doubles().tofl_weights.clear();
    test::Doubles().gradient_weights.clear();
    test::Doubles().gradient_at.clear();
    test::Doubles().v2_at.clear();
    const unsigned long long before = ChartEvaluationCount();
    TakeoffCalc();
    evaluations = ChartEvaluationCount() - before;
    tofl = test::Doubles().tofl_weights.size();
    gradients = test::Doubles().gradient_weights.size();
    benchmark::DoNotOptimize(State().TOWLimitLb[4]);
  }
  state.counters["chart_evaluations"] = static_cast<double>(evaluations);
  state.counters["tofl_calls"] = static_cast<double>(tofl);
  state.counters["gradient_calls"] = static_cast<double>(gradients);
  state.counters["limit4_lb"] = State().TOWLimitLb[4];
}

BENCHMARK_CAPTURE(Takeoff, sid, 1);
BENCHMARK_CAPTURE(Takeoff, obstacle, 2);
BENCHMARK_CAPTURE(Takeoff, neither, 0);

} // namespace
} // namespace zarn

BENCHMARK_MAIN();
