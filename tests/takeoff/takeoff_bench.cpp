// Time of chart evaluations and of whole takeoff "Go" runs on the real
// flaps-0 dry charts, against a bare loop over 17 rows of the same chart
// (breakpoint scan and a Horner quartic) measured in the same run. The
// table printed at the end gives each figure as a ratio to that loop: a
// chart evaluation against one loop, a "Go" against its chart evaluations
// times one loop. Run with --benchmark_repetitions=5 for steadier figures
// on a busy machine: the table then takes the medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/chart.h"
#include "core/performance_state.h"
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

/// A dry flaps-0 takeoff from a field at `elevation` ft on a standard
/// altimeter, 11000 ft of runway, calm, at `temperature`.
TakeoffGoInput GoInput(Mode mode, double elevation, double temperature) {
  TakeoffGoInput in = ValidTakeoffInput();
  in.box[1] = std::to_string(static_cast<int>(elevation));
  in.box[3] = "11000";
  in.box[6] = std::to_string(temperature);
  in.use_proposed_weight = false;
  if (mode == kSID) {
    in.box[9] = "420";
    in.box[10] = std::to_string(static_cast<int>(elevation) + 3000);
  } else if (mode == kObstacle) {
    in.box[9] = "900";
    in.box[10] = "15000";
  }
  return in;
}

void Go(benchmark::State &state, Mode mode, double elevation, double temperature) {
  ResetForGo();
  State().ObsSIDMode = mode;
  const PerformanceState start = State();
  const TakeoffGoInput in = GoInput(mode, elevation, temperature);
  unsigned long long evaluations = 0, fills = 0;
  TakeoffGoOutput out;
  for (auto _ : state) {
    State() = start;
    const unsigned long long before = ChartEvaluationCount(), fills_before = SlotFillCount();
    out = TakeoffGo(in);
    evaluations = ChartEvaluationCount() - before;
    fills = SlotFillCount() - fills_before;
    benchmark::DoNotOptimize(out);
  }
  if (out.faulted)
    state.SkipWithError(("inputs refused: " + out.output_a).c_str());
  state.counters["chart_evaluations"] = static_cast<double>(evaluations);
  state.counters["slot_fills"] = static_cast<double>(fills);
  state.counters["limit_lb"] = State().GrossWeightLb;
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
        benchmark::RegisterBenchmark(name.c_str(), Go, m.mode, e, t);
      }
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
      f.ns = r.GetAdjustedRealTime() * NsPerUnit(r.time_unit);
      const auto e = r.counters.find("chart_evaluations");
      f.evaluations = e == r.counters.end() ? 0 : e->second.value;
      const auto fl = r.counters.find("slot_fills");
      f.fills = fl == r.counters.end() ? 0 : fl->second.value;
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
    std::printf("\nRatios to the bare loop of 17 rows (%.1f ns):\n", loop);
    std::printf("(ratio: to chart evaluations x loop; per fill: to slot fills of every chart x loop)\n");
    std::printf("%-26s %10s %12s %8s %8s %9s\n", "run", "ns", "evaluations", "fills", "ratio",
                "per fill");
    for (const std::string &n : names_) {
      const Figure &f = figures_[n];
      if (n == "BareRows" || f.evaluations <= 0)
        continue;
      std::printf("%-26s %10.0f %12.0f %8.0f %8.2f %9.2f\n", n.c_str(), f.ns, f.evaluations,
                  f.fills, f.ns / (f.evaluations * loop), f.ns / (f.fills * loop));
    }
  }

private:
  struct Figure {
    double ns = 0, evaluations = 0, fills = 0;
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
