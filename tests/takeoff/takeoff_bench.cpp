// Time of chart evaluations and of whole "Go" runs on the real charts (dry
// flaps-0 takeoffs over a grid, the costliest contaminated takeoffs and
// landings found), against a bare loop over 17 rows of the flaps-0 V2 chart
// (breakpoint scan and a Horner quartic) measured in the same run. The
// table printed at the end gives each figure as a ratio to that loop: a
// whole run in loops, and against its chart evaluations, its slot fills and
// the curves it evaluated (17 to a loop), all in processor time. Run with
// --benchmark_repetitions=5 for steadier figures on a busy machine: the
// table then takes the medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/chart.h"
#include "core/performance_state.h"
#include "landing/landing_go.h"
#include "takeoff/takeoff_go.h"
#include "takeoff_charts/mdl_to_flaps00/mdl_to_flaps00.h"
#include "takeoff_charts/mdl_to_flaps00/speed_chart_curves.h"
#include "tests/takeoff/takeoff_go_inputs.h"

namespace zarn {
namespace {

constexpr double kTemperatures[] = {-31.3, -4.6, 7.5, 15, 22.8, 31.2, 40.1};
constexpr int kTemperatureCount = sizeof kTemperatures / sizeof kTemperatures[0];

/// The 17 weight rows of the V2 chart's lowest band, in slot order.
std::vector<Curve> BandZeroRows() {
  std::vector<Curve> rows;
  for (const NamedCurve &c : V2F00Curves())
    if (rows.size() < 17)
      rows.push_back(*c.curve);
  return rows;
}

// The baseline: what filling 17 slots costs at the least.
void BareRows(benchmark::State &state) {
  const std::vector<Curve> rows = BandZeroRows();
  double slots[17];
  int t = 0;
  for (auto _ : state) {
    double T = kTemperatures[t];
    benchmark::DoNotOptimize(T);
    t = t + 1 == kTemperatureCount ? 0 : t + 1;
    for (size_t r = 0; r < 17; ++r) {
      const Curve &c = rows[r];
      size_t k = 0;
      while (k < c.bp.size() && !(T < c.bp[k]))
        ++k;
      const Piece &p = c.pieces[k];
      slots[r] = (((p.c4 * T + p.c3) * T + p.c2) * T + p.c1) * T + p.c0;
    }
    benchmark::DoNotOptimize(slots);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BareRows);

// One chart evaluation: the band's 17 rows and the weight interpolation.
void Chart(benchmark::State &state, void (*chart)(double), double band) {
  ResetState();
  PerformanceState &s = State();
  s.GrossWeightLb = 30150;
  int t = 0;
  for (auto _ : state) {
    s.OATDegC = kTemperatures[t];
    t = t + 1 == kTemperatureCount ? 0 : t + 1;
    chart(band);
    benchmark::DoNotOptimize(s.ChartResult);
  }
  state.counters["chart_evaluations"] = 1;
  state.counters["slot_fills"] = 1;
}
BENCHMARK_CAPTURE(Chart, v2_b0, ChartV2F00, 0);
BENCHMARK_CAPTURE(Chart, v1_b9000, ChartV1F00, 9000);
BENCHMARK_CAPTURE(Chart, tofl_lo_b3000, ChartTOFLF00Lo, 3000);
BENCHMARK_CAPTURE(Chart, tofl_hi_b12000, ChartTOFLF00Hi, 12000);

enum Mode { kNeither = 0, kSID = 1, kObstacle = 2 };

/// A flaps-0 takeoff from a field at `elevation` ft on a standard
/// altimeter, 11000 ft of runway, calm, at `temperature`, without a
/// proposed weight; on a contaminated runway with every option operative.
TakeoffGoInput GoInput(Mode mode, double elevation, double temperature, int condition) {
  TakeoffGoInput in = ValidTakeoffInput();
  in.box[1] = std::to_string(static_cast<int>(elevation));
  in.box[3] = "11000";
  in.box[6] = std::to_string(temperature);
  in.use_proposed_weight = false;
  if (condition > 1)
    in.tr_operative = in.ask_operative = in.ab_operative = true;
  if (mode == kSID) {
    in.box[9] = "420";
    in.box[10] = std::to_string(static_cast<int>(elevation) + 3000);
  } else if (mode == kObstacle) {
    in.box[9] = "900";
    in.box[10] = "15000";
  }
  return in;
}

/// The counters of one run: what the last iteration evaluated.
class Counted {
public:
  void Start() {
    evaluations_ = ChartEvaluationCount();
    fills_ = SlotFillCount();
    curves_ = CurveEvaluationCount();
  }
  void Stop() {
    evaluations_ = ChartEvaluationCount() - evaluations_;
    fills_ = SlotFillCount() - fills_;
    curves_ = CurveEvaluationCount() - curves_;
  }
  void Report(benchmark::State &state) const {
    state.counters["chart_evaluations"] = static_cast<double>(evaluations_);
    state.counters["slot_fills"] = static_cast<double>(fills_);
    state.counters["curve_evaluations"] = static_cast<double>(curves_);
  }

private:
  unsigned long long evaluations_ = 0, fills_ = 0, curves_ = 0;
};

/// Times `go` (a whole "Go") from the same start state in every iteration.
template <typename RunGo> void TimeGo(benchmark::State &state, RunGo go) {
  const PerformanceState start = State();
  Counted counted;
  decltype(go()) out;
  for (auto _ : state) {
    State() = start;
    counted.Start();
    out = go();
    counted.Stop();
    benchmark::DoNotOptimize(out);
  }
  if (out.faulted)
    state.SkipWithError(("inputs refused: " + out.output_a).c_str());
  counted.Report(state);
}

void Go(benchmark::State &state, Mode mode, double elevation, double temperature, int condition) {
  ResetForGo();
  State().ObsSIDMode = mode;
  State().TakeoffRunwayCondition = condition;
  const TakeoffGoInput in = GoInput(mode, elevation, temperature, condition);
  TimeGo(state, [&] { return TakeoffGo(in); });
  state.counters["limit_lb"] = State().GrossWeightLb;
}

/// A landing at `elevation` ft on a standard altimeter, 8000 ft of level
/// runway, calm, at `temperature`, 25000 lb, anti-skid operative.
void Landing(benchmark::State &state, double elevation, double temperature, int condition) {
  ResetForGo();
  State().LandingRunwayCondition = condition;
  LandingGoInput in;
  in.box = {"", std::to_string(static_cast<int>(elevation)), "90", "8000", "0", "29.92",
            std::to_string(temperature), "0", "0", "25000"};
  in.ask_operative = true;
  TimeGo(state, [&] { return LandingGo(in); });
}

void RegisterGoRuns() {
  const struct {
    Mode mode;
    const char *name;
  } modes[] = {{kNeither, "neither"}, {kSID, "sid"}, {kObstacle, "obstacle"}};
  const double elevations[] = {0, 4500, 9000};
  const double temperatures[] = {-10, 15, 30};
  for (const auto &m : modes)
    for (double e : elevations)
      for (double t : temperatures) {
        const std::string name = std::string("Go/") + m.name + "/" +
                                 std::to_string(static_cast<int>(e)) + "ft/" +
                                 std::to_string(static_cast<int>(t)) + "C";
        benchmark::RegisterBenchmark(name.c_str(), Go, m.mode, e, t, 0);
      }
  // The costliest takeoffs found over a grid of conditions, flaps, modes,
  // altitudes, temperatures, runways and climb requirements: slush, flaps
  // 0, a SID or an obstacle, warm and high.
  benchmark::RegisterBenchmark("Go/slush/sid/7500ft/35C", Go, kSID, 7500, 35, 2);
  benchmark::RegisterBenchmark("Go/slush/obstacle/5000ft/35C", Go, kObstacle, 5000, 35, 2);
  benchmark::RegisterBenchmark("Go/slush/sid/2500ft/25C", Go, kSID, 2500, 25, 2);
  // Landings: dry, and the costliest found (every contaminant costs about
  // the same; slush, warm and high).
  benchmark::RegisterBenchmark("Landing/dry/5000ft/35C", Landing, 5000, 35, 0);
  benchmark::RegisterBenchmark("Landing/slush/5000ft/35C", Landing, 5000, 35, 2);
  benchmark::RegisterBenchmark("Landing/snow/7500ft/35C", Landing, 7500, 35, 3);
}

/// The console report, then every figure as a ratio to the bare loop.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With --benchmark_repetitions the median of the repetitions stands
    // for the run.
    for (const Run &r : runs) {
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (r.error_occurred || (r.run_type != Run::RT_Iteration && !median))
        continue;
      Figure f;
      // Processor time: on a busy machine a run is also taken off the
      // processor, which the wall clock would count.
      f.ns = r.GetAdjustedCPUTime() * NsPerUnit(r.time_unit);
      const auto e = r.counters.find("chart_evaluations");
      f.evaluations = e == r.counters.end() ? 0 : e->second.value;
      const auto fl = r.counters.find("slot_fills");
      f.fills = fl == r.counters.end() ? 0 : fl->second.value;
      const auto cu = r.counters.find("curve_evaluations");
      f.curves = cu == r.counters.end() ? 0 : cu->second.value;
      const std::string name = r.run_name.str();
      if (figures_.find(name) == figures_.end())
        names_.push_back(name);
      figures_[name] = f;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto base = figures_.find("BareRows");
    if (base == figures_.end())
      return;
    const double loop = base->second.ns;
    std::printf("\nRatios to the bare loop of 17 rows (%.1f ns of processor time):\n", loop);
    std::printf("(loops: the run in loops; ratio: to chart evaluations x loop; per fill: to slot\n"
                " fills of every chart x loop; per 17: to the curves evaluated / 17 x loop)\n");
    std::printf("%-30s %9s %8s %6s %6s %7s %8s %6s %8s\n", "run", "ns", "loops", "evals",
                "fills", "curves", "ratio", "fill", "per 17");
    for (const std::string &n : names_) {
      const Figure &f = figures_[n];
      if (n == "BareRows" || f.evaluations <= 0)
        continue;
      std::printf("%-30s %9.0f %8.1f %6.0f %6.0f %7.0f %8.2f %6.2f %8.2f\n", n.c_str(), f.ns,
                  f.ns / loop, f.evaluations, f.fills, f.curves, f.ns / (f.evaluations * loop),
                  f.ns / (f.fills * loop), f.curves > 0 ? f.ns * 17 / (f.curves * loop) : 0.0);
    }
  }

private:
  struct Figure {
    double ns = 0, evaluations = 0, fills = 0, curves = 0;
  };
  static double NsPerUnit(benchmark::TimeUnit u) {
    switch (u) {
    case benchmark::kSecond:
      return 1e9;
    case benchmark::kMillisecond:
      return 1e6;
    case benchmark::kMicrosecond:
      return 1e3;
    default:
      return 1;
    }
  }
  std::vector<std::string> names_;
  std::map<std::string, Figure> figures_;
};

} // namespace
} // namespace zarn

int main(int argc, char **argv) {
  zarn::RegisterGoRuns();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  zarn::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
