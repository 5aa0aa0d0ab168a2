#include "tools/sense_sweep/sense_sweep.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "contaminated_takeoff/contaminated_corrections.h"
#include "core/air_data.h"
#include "core/performance_state.h"
#include "core/run_codes.h"
#include "landing/landing_go.h"
#include "takeoff/takeoff_go.h"
#include "takeoff/takeoff_routers.h"

namespace zarn::sense {

namespace {

// The landing figures share the slots of the takeoff ones.
constexpr Figure kLandingDistance = kDistance;
constexpr Figure kLandingFieldLength = kFieldLimit;
constexpr Figure kDryLandingDistance = kClimbLimit;
constexpr Figure kDryLandingFieldLength = kBrakeLimit;
constexpr Figure kLandingClimbLimit = kV1;
constexpr Figure kLandingDistanceLimit = kVR;
constexpr Figure kLandingFieldLengthLimit = kV2;

constexpr int kTakeoffRunwayFt = 18000; // the longest runway either window takes
constexpr int kLandingRunwayFt = 16500;

std::vector<int> Steps(int from, int to, int step) {
  std::vector<int> v;
  for (int x = from; x <= to; x += step)
    v.push_back(x);
  return v;
}

/// Weights from `from` by `step`, and the maximum takeoff weight last.
std::vector<int> Weights(int from, int step) {
  std::vector<int> v = Steps(from, 35650, step);
  if (v.back() != 35650)
    v.push_back(35650);
  return v;
}

int32_t Whole(double v) {
  if (!std::isfinite(v))
    return INT32_MIN;
  return static_cast<int32_t>(std::lround(v));
}

std::string Text(int v) { return std::to_string(v); }

} // namespace

bool InWindow(const SweepCase &c, int altitude_ft, int temperature_c) {
  const double isa = ISATemperatureDegC(altitude_ft);
  if (temperature_c < isa - 15 || temperature_c < -45)
    return false;
  if (c.anti_ice && temperature_c > 10)
    return false;
  if (c.condition >= 2 && altitude_ft > 10000)
    return false;
  if (c.window == Window::Takeoff)
    return temperature_c <= 55 && !(temperature_c > 54 - 0.0023571 * altitude_ft);
  return !(temperature_c > isa + 40);
}

std::vector<SweepCase> MakeGrid(const GridOptions &o) {
  // The fine grid: every 250 ft, every degree, every 250 lb; slope and wind
  // every 1000 ft, every degree (so the coldest temperature of each altitude
  // is met) and 1000 lb. The coarse grid for CI.
  const int alt_step = o.fine ? 250 : 1000, temp_step = o.fine ? 1 : 5,
            weight_step = o.fine ? 250 : 1000;
  const int var_alt_step = o.fine ? 1000 : 2000, var_temp_step = o.fine ? 1 : 5,
            var_weight_step = o.fine ? 1000 : 2000;
  const std::vector<int> takeoff_lengths =
      o.fine ? std::vector<int>{4000, 5000, 6000, 7000, 8000, 10000, 12000, 15000}
             : std::vector<int>{4000, 6000, 10000};
  const std::vector<int> landing_lengths =
      o.fine ? std::vector<int>{3000, 4000, 5000, 6000, 7000, 8000, 10000, 12000, 14000, 16500}
             : std::vector<int>{4000, 6000, 10000};
  const std::vector<int> var_lengths = o.fine ? std::vector<int>{4000, 6000, 8000, 12000}
                                              : std::vector<int>{6000};
  struct Variant {
    int slope, wind;
  };
  const std::vector<Variant> variants =
      o.fine ? std::vector<Variant>{{0, 0}, {-2, 0}, {2, 0}, {0, -10}, {0, 10},
                                    {-2, -10}, {-2, 10}, {2, -10}, {2, 10}}
             : std::vector<Variant>{{0, 0}, {2, -10}, {-2, 10}};

  std::vector<SweepCase> cases;
  const auto add = [&](SweepCase c, const Variant &v, int step_a, int step_t) {
    c.slope_pct = v.slope;
    c.wind_kt = v.wind;
    c.altitude_ft = Steps(0, c.condition >= 2 ? 10000 : 14000, step_a);
    c.temperature_c.clear();
    for (int t = -45; t <= 55; t += step_t) {
      bool any = false;
      for (int a : c.altitude_ft)
        any = any || InWindow(c, a, t);
      if (any)
        c.temperature_c.push_back(t);
    }
    cases.push_back(c);
  };
  for (int window = 0; window < 2; ++window) {
    const Window w = window == 0 ? Window::Takeoff : Window::Landing;
    if ((w == Window::Takeoff && !o.takeoff) || (w == Window::Landing && !o.landing))
      continue;
    for (int condition = 0; condition <= 4; ++condition) {
      if (o.condition >= 0 && condition != o.condition)
        continue;
      for (int flaps = 0; flaps <= 2; ++flaps) {
        if (w == Window::Landing && flaps > 0)
          break;
        if (w == Window::Takeoff && o.flaps >= 0 && flaps != o.flaps)
          continue;
        for (int anti_ice = 0; anti_ice <= 1; ++anti_ice) {
          for (const Variant &v : variants) {
            const bool base = v.slope == 0 && v.wind == 0;
            const int sa = base ? alt_step : var_alt_step;
            const int st = base ? temp_step : var_temp_step;
            SweepCase c;
            c.window = w;
            c.condition = condition;
            c.flaps = w == Window::Takeoff ? flaps : -1;
            c.anti_ice = anti_ice == 1;
            c.per_weight = true;
            c.runway_ft = w == Window::Takeoff ? kTakeoffRunwayFt : kLandingRunwayFt;
            c.weight_lb = Weights(w == Window::Takeoff ? 21000 : 20000,
                                  base ? weight_step : var_weight_step);
            add(c, v, sa, st);
            const auto &lengths =
                base ? (w == Window::Takeoff ? takeoff_lengths : landing_lengths) : var_lengths;
            for (int length : lengths) {
              c.per_weight = false;
              c.runway_ft = length;
              c.weight_lb = {w == Window::Takeoff ? 35650 : 30000};
              add(c, v, sa, st);
            }
          }
        }
      }
    }
  }
  return cases;
}

namespace {

/// A fresh shared state with the installation's identification and notice.
PerformanceState &FreshState() {
  ResetState();
  PerformanceState &s = State();
  s.TailNumber = "ZR-001";
  s.OwnerNotice = "\xC2\xA9 2026 Kelvane";
  return s;
}

/// Boxes 1 to 8, the same in both windows: elevation (the altimeter at 29.92
/// makes it the pressure altitude), runway 36, length, slope, altimeter,
/// temperature, and the wind from 360 (headwind) or 180 (tailwind).
template <size_t N>
void FieldBoxes(std::array<std::string, N> &box, const SweepCase &c, int altitude,
                int temperature) {
  const std::string field[9] = {"",
                                Text(altitude),
                                "360",
                                Text(c.runway_ft),
                                Text(c.slope_pct),
                                "29.92",
                                Text(temperature),
                                c.wind_kt < 0 ? "180" : "360",
                                Text(std::abs(c.wind_kt))};
  for (size_t i = 0; i < 9; ++i)
    box[i] = field[i];
}

/// The run's status from what "Go" showed.
RunStatus StatusOf(bool arithmetic_fault, bool faulted, bool off_chart) {
  return arithmetic_fault ? kNoResult : faulted ? kRefused : off_chart ? kOffChart : kOnChart;
}

/// Every contaminated distance a takeoff computed, in order: the weight, the
/// dry distance and what the second correction pass did. The field-length
/// search computes one per trial weight, the takeoff then one at the weight
/// it shows.
struct DistanceRun {
  double weight_lb, dry_ft;
  SecondPassRecord pass;
  /// The distance compared with the runway and shown, and what it would be
  /// had the pass not run (every item of equipment is operative in the
  /// sweep, so the contaminated distance carries no factor).
  double Shown() const { return std::max(pass.after_ft, dry_ft); }
  double ShownWithoutPass() const { return std::max(pass.before_ft, dry_ft); }
};
std::vector<DistanceRun> distance_runs;

void RecordDistanceRun(const SecondPassRecord &pass) {
  const PerformanceState &s = State();
  distance_runs.push_back({s.GrossWeightLb, s.TOFLDryFt, pass});
}

/// The weight at which the distances before the second pass fill the runway:
/// from the lightest weight tried up, to where they first exceed it, in a
/// straight line between the two weights tried around it; the heaviest
/// weight tried when none exceeds it, 0 when the lightest already does.
double FieldLimitWithoutPass(std::vector<DistanceRun> runs, double min_lb, double runway_ft) {
  std::erase_if(runs, [&](const DistanceRun &r) { return !(r.weight_lb >= min_lb); });
  std::stable_sort(runs.begin(), runs.end(), [](const DistanceRun &a, const DistanceRun &b) {
    return a.weight_lb < b.weight_lb;
  });
  if (runs.empty() || !(runs.front().ShownWithoutPass() <= runway_ft))
    return 0;
  for (size_t i = 1; i < runs.size(); ++i) {
    const double d = runs[i].ShownWithoutPass();
    if (d <= runway_ft)
      continue;
    const DistanceRun &fit = runs[i - 1];
    const double fit_d = fit.ShownWithoutPass();
    return fit.weight_lb +
           (runs[i].weight_lb - fit.weight_lb) * (runway_ft - fit_d) / (d - fit_d);
  }
  return runs.back().weight_lb;
}

/// Where the lightest weight the search tried fits the runway only with the
/// pass, the limit without it lies lighter still: its distances are computed
/// on, a coarse search step at a time, until one fits or the minimum weight
/// is reached. Changes the shared state's weight and distances.
void ExtendWithoutPass(PerformanceState &s) {
  const double min_lb = s.MinTakeoffWeightLb;
  const DistanceRun *lightest = nullptr;
  for (const DistanceRun &r : distance_runs)
    if (r.weight_lb >= min_lb && (!lightest || r.weight_lb < lightest->weight_lb))
      lightest = &r;
  if (!lightest || lightest->ShownWithoutPass() <= s.RunwayLengthFt)
    return;
  const double step = (s.MaxTakeoffWeightLb - min_lb) / 50;
  double w = lightest->weight_lb;
  ObserveSecondPass(RecordDistanceRun);
  while (w > min_lb) {
    w = std::max(w - step, min_lb);
    s.GrossWeightLb = w;
    RouteTOFL();
    if (distance_runs.back().ShownWithoutPass() <= s.RunwayLengthFt)
      break;
  }
  ObserveSecondPass(nullptr);
}

/// The second pass's figures of a contaminated takeoff from its distance runs.
void SecondPassFigures(PerformanceState &s, Figures &f) {
  std::vector<DistanceRun> runs = distance_runs;
  // The window shows the weights whole: the last run within half a pound.
  const auto last_at = [&](double weight) {
    const auto r = std::find_if(runs.rbegin(), runs.rend(), [&](const DistanceRun &x) {
      return std::abs(x.weight_lb - weight) <= 0.5;
    });
    return r == runs.rend() ? nullptr : &*r;
  };
  if (const DistanceRun *shown = last_at(s.GrossWeightLb); shown && shown->pass.ran) {
    f[kSecondPass] |= kPassAtWeight;
    f[kSecondPassFt] = Whole(shown->Shown() - shown->ShownWithoutPass());
  }
  const DistanceRun *limit = nullptr;
  if (s.TOWLimitLb[1] > 0) {
    limit = last_at(s.TOWLimitLb[1]);
  } else {
    for (const DistanceRun &r : runs)
      if (r.weight_lb >= s.MinTakeoffWeightLb && (!limit || r.weight_lb <= limit->weight_lb))
        limit = &r;
  }
  // The pass holds the limit where it ran there, and where the limit lies at
  // a weight it starts or stops at: the distance jumps across the runway
  // length between the limit and the next weight tried on one side, where it
  // ran.
  const DistanceRun *above = nullptr, *below = nullptr;
  if (limit && s.TOWLimitLb[1] > 0)
    for (const DistanceRun &r : runs) {
      if (r.weight_lb > limit->weight_lb && (!above || r.weight_lb < above->weight_lb))
        above = &r;
      if (r.weight_lb < limit->weight_lb && (!below || r.weight_lb > below->weight_lb))
        below = &r;
    }
  if (limit && (limit->pass.ran || (above && above->pass.ran) || (below && below->pass.ran)))
    f[kSecondPass] |= kPassAtLimit;
  ExtendWithoutPass(s);
  f[kFieldLimitWithoutPass] =
      Whole(FieldLimitWithoutPass(distance_runs, s.MinTakeoffWeightLb, s.RunwayLengthFt));
}

Figures RunTakeoff(const SweepCase &c, int altitude, int temperature, int weight) {
  PerformanceState &s = FreshState();
  distance_runs.clear();
  ObserveSecondPass(RecordDistanceRun);
  s.TakeoffRunwayCondition = c.condition;
  TakeoffGoInput in;
  FieldBoxes(in.box, c, altitude, temperature);
  for (size_t i = 9; i <= 12; ++i)
    in.box[i] = "0";
  in.box[13] = Text(weight);
  in.flaps = c.flaps;
  in.eai_on = c.anti_ice;
  in.tr_operative = in.ask_operative = in.ab_operative = true;
  in.use_proposed_weight = c.per_weight;
  const TakeoffGoOutput out = TakeoffGo(in);
  ObserveSecondPass(nullptr);
  Figures f{};
  f[kStatus] = StatusOf(out.arithmetic_fault, out.faulted, s.OffChart == -1);
  if (f[kStatus] == kOnChart) {
    f[kGrossWeight] = Whole(s.GrossWeightLb);
    f[kDistance] = Whole(s.TOFLFt);
    f[kFieldLimit] = Whole(s.TOWLimitLb[1]);
    f[kClimbLimit] = Whole(s.TOWLimitLb[2]);
    f[kBrakeLimit] = Whole(s.TOWLimitLb[3]);
    f[kV1] = Whole(s.V1Kt);
    f[kVR] = Whole(s.VRKt);
    f[kV2] = Whole(s.V2Kt);
  }
  if (Contaminated(c.condition) && (f[kStatus] == kOnChart || f[kStatus] == kOffChart))
    SecondPassFigures(s, f);
  return f;
}

Figures RunLanding(const SweepCase &c, int altitude, int temperature, int weight) {
  PerformanceState &s = FreshState();
  s.LandingRunwayCondition = c.condition;
  LandingGoInput in;
  FieldBoxes(in.box, c, altitude, temperature);
  in.box[9] = Text(weight);
  in.eai_on = c.anti_ice;
  in.ask_operative = true;
  const LandingGoOutput out = LandingGo(in);
  Figures f{};
  f[kStatus] = StatusOf(out.arithmetic_fault, out.faulted, out.off_chart);
  if (f[kStatus] == kOnChart) {
    f[kGrossWeight] = Whole(s.GrossWeightLb);
    f[kLandingDistance] = Whole(s.LandingDistanceFt);
    f[kLandingFieldLength] = Whole(s.LandingFieldLengthFt);
    f[kDryLandingDistance] = Whole(s.DryLandingDistanceFt);
    f[kDryLandingFieldLength] = Whole(s.DryLandingFieldLengthFt);
    f[kLandingClimbLimit] = Whole(s.LDWLimitClimbLb);
    f[kLandingDistanceLimit] = Whole(s.LDWLimitDistanceLb);
    f[kLandingFieldLengthLimit] = Whole(s.LDWLimitFieldLengthLb);
  }
  return f;
}

} // namespace

Figures RunCell(const SweepCase &c, size_t a, size_t t, size_t w) {
  const int altitude = c.altitude_ft[a], temperature = c.temperature_c[t];
  if (!InWindow(c, altitude, temperature))
    return Figures{};
  return c.window == Window::Takeoff ? RunTakeoff(c, altitude, temperature, c.weight_lb[w])
                                     : RunLanding(c, altitude, temperature, c.weight_lb[w]);
}

std::vector<std::vector<Figures>> RunGrid(const std::vector<SweepCase> &cases, int jobs) {
  // Every cell of every case in one flat list, dealt to the processes in turn
  // so that each gets a share of every case; the results go to shared memory.
  std::vector<size_t> first(cases.size() + 1, 0);
  for (size_t i = 0; i < cases.size(); ++i)
    first[i + 1] = first[i] + cases[i].Cells();
  const size_t total = first.back();
  const auto run = [&](size_t global, Figures *out) {
    const size_t ci = static_cast<size_t>(std::upper_bound(first.begin(), first.end(), global) -
                                          first.begin()) -
                      1;
    const SweepCase &c = cases[ci];
    const size_t cell = global - first[ci];
    const size_t nw = c.weight_lb.size(), nt = c.temperature_c.size();
    out[global] = RunCell(c, cell / (nw * nt), (cell / nw) % nt, cell % nw);
  };
  std::vector<std::vector<Figures>> result(cases.size());
  if (jobs <= 1 || total < 1000) {
    std::vector<Figures> flat(total);
    for (size_t g = 0; g < total; ++g)
      run(g, flat.data());
    for (size_t i = 0; i < cases.size(); ++i)
      result[i].assign(flat.begin() + static_cast<long>(first[i]),
                       flat.begin() + static_cast<long>(first[i + 1]));
    return result;
  }
  const size_t bytes = std::max<size_t>(total * sizeof(Figures), 1);
  void *mem = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (mem == MAP_FAILED)
    throw std::runtime_error("no shared memory for the sweep");
  Figures *shared = static_cast<Figures *>(mem);
  std::vector<pid_t> children;
  for (int j = 0; j < jobs; ++j) {
    const pid_t pid = fork();
    if (pid < 0)
      throw std::runtime_error("fork failed");
    if (pid == 0) {
      int code = 0;
      try {
        for (size_t g = static_cast<size_t>(j); g < total; g += static_cast<size_t>(jobs))
          run(g, shared);
      } catch (...) {
        code = 1;
      }
      _exit(code);
    }
    children.push_back(pid);
  }
  bool failed = false;
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  for (size_t i = 0; i < cases.size(); ++i)
    result[i].assign(shared + first[i], shared + first[i + 1]);
  munmap(mem, bytes);
  if (failed)
    throw std::runtime_error("a sweep process failed");
  return result;
}

// --- names ---------------------------------------------------------------------

namespace {
const char *const kConditionNames[] = {"dry", "wet", "slush", "compacted-snow", "wet-ice"};
}

std::string ConditionName(int condition) {
  return condition >= 0 && condition <= 4 ? kConditionNames[condition] : "*";
}

int ConditionFromName(const std::string &name) {
  for (int i = 0; i <= 4; ++i)
    if (name == kConditionNames[i])
      return i;
  return -1;
}

std::string FlapsName(int flaps) {
  static const char *const names[] = {"0", "12", "20"};
  return flaps >= 0 && flaps <= 2 ? names[flaps] : "-";
}

namespace {
int FlapsFromName(const std::string &name) {
  for (int i = 0; i <= 2; ++i)
    if (name == FlapsName(i))
      return i;
  return -1;
}
const char *WindowName(Window w) { return w == Window::Takeoff ? "takeoff" : "landing"; }
} // namespace

std::string GroupName(const GroupKey &k) {
  return std::string(WindowName(k.window)) + " " + ConditionName(k.condition) + " " +
         FlapsName(k.flaps) + " " + k.quantity;
}

// --- exceptions -------------------------------------------------------------

namespace {

Exception::Range ReadRange(const std::string &text, int line) {
  Exception::Range r;
  const size_t dots = text.find("..");
  try {
    if (dots == std::string::npos) {
      r.lo = r.hi = std::stod(text);
    } else {
      r.lo = std::stod(text.substr(0, dots));
      r.hi = std::stod(text.substr(dots + 2));
    }
  } catch (const std::exception &) {
    throw std::runtime_error("exceptions line " + std::to_string(line) + ": range \"" + text +
                             "\"");
  }
  return r;
}

} // namespace

std::vector<Exception> ReadExceptions(std::istream &in) {
  std::vector<Exception> table;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    std::istringstream words(text);
    std::string token;
    if (!(words >> token) || token[0] == '#')
      continue;
    const auto fail = [&](const std::string &why) {
      throw std::runtime_error("exceptions line " + std::to_string(line) + ": " + why);
    };
    Exception e;
    e.line = line;
    if (token == "takeoff")
      e.window = Window::Takeoff;
    else if (token == "landing")
      e.window = Window::Landing;
    else
      fail("starts with \"takeoff\" or \"landing\"");
    bool have_max = false;
    std::string rest;
    while (words >> token) {
      const size_t eq = token.find('=');
      if (eq == std::string::npos) {
        std::getline(words, rest);
        rest = token + rest;
        break;
      }
      const std::string key = token.substr(0, eq), value = token.substr(eq + 1);
      const bool any = value == "*";
      if (key == "condition") {
        e.condition = any ? -1 : ConditionFromName(value);
        if (!any && e.condition < 0)
          fail("condition \"" + value + "\"");
      } else if (key == "flaps") {
        e.flaps = any ? -1 : FlapsFromName(value);
        if (!any && e.flaps < 0)
          fail("flaps \"" + value + "\"");
      } else if (key == "quantity") {
        e.quantity = any ? "" : value;
      } else if (key == "along") {
        e.along = any ? "" : value;
        if (!any && value != "weight" && value != "altitude" && value != "temperature")
          fail("along \"" + value + "\"");
      } else if (key == "anti_ice") {
        e.anti_ice = any ? -1 : value == "on" ? 1 : value == "off" ? 0 : -2;
        if (e.anti_ice == -2)
          fail("anti_ice \"" + value + "\"");
      } else if (key == "max") {
        e.max_size = ReadRange(value, line).hi;
        have_max = true;
      } else if (key == "second_pass") {
        if (value != "stops" && value != "starts")
          fail("second_pass \"" + value + "\"");
        e.second_pass = value == "stops" ? PassSwitch::Stops : PassSwitch::Starts;
      } else if (key == "carry") {
        e.carry = ReadRange(value, line).hi;
        have_max = true;
      } else {
        Exception::Range *r = key == "altitude"      ? &e.altitude
                              : key == "temperature" ? &e.temperature
                              : key == "weight"      ? &e.weight
                              : key == "runway"      ? &e.runway
                              : key == "slope"       ? &e.slope
                              : key == "wind"        ? &e.wind
                                                     : nullptr;
        if (!r)
          fail("key \"" + key + "\"");
        if (!any)
          *r = ReadRange(value, line);
      }
    }
    if (!have_max)
      fail("no max= or carry=");
    if (rest.find_first_not_of(" \t") == std::string::npos)
      fail("no words saying what states it");
    e.words = rest.substr(rest.find_first_not_of(" \t"));
    table.push_back(e);
  }
  return table;
}

std::vector<Exception> ReadExceptionsFile(const std::string &path) {
  std::ifstream in(path);
  if (!in)
    throw std::runtime_error("cannot read the exceptions table " + path);
  return ReadExceptions(in);
}

// --- checks ------------------------------------------------------------------

namespace {

enum Axis { kAlongWeight = 1, kAlongAltitude = 2, kAlongTemperature = 4 };

/// What is checked: a figure that must not fall (+1) or not rise (-1) along
/// the axes given, or (0) a run that must not come back on the chart.
struct Quantity {
  Window window;
  const char *name;
  Figure figure;
  int sign;
  int axes;
  enum Cases { kPerWeight, kLimits, kAll } cases;
  bool same_weight = false; ///< along altitude and temperature: only runs at the proposed weight
  bool off_dry = false;     ///< only off a dry runway
  bool one_weight = false;  ///< the figure does not depend on the weight
};

const Quantity kQuantities[] = {
    {Window::Takeoff, "distance", kDistance, +1, kAlongWeight | kAlongAltitude | kAlongTemperature,
     Quantity::kPerWeight, true},
    {Window::Takeoff, "field-length-limit", kFieldLimit, -1, kAlongAltitude | kAlongTemperature,
     Quantity::kLimits},
    // The climb and brake-energy limits depend on neither the proposed weight
    // nor the runway length: checked on the long runway, where no field
    // length takes the run off the chart.
    {Window::Takeoff, "climb-limit", kClimbLimit, -1, kAlongAltitude | kAlongTemperature,
     Quantity::kPerWeight, false, false, true},
    {Window::Takeoff, "brake-energy-limit", kBrakeLimit, -1, kAlongAltitude | kAlongTemperature,
     Quantity::kPerWeight, false, false, true},
    {Window::Takeoff, "V1", kV1, +1, kAlongWeight, Quantity::kPerWeight},
    {Window::Takeoff, "VR", kVR, +1, kAlongWeight, Quantity::kPerWeight},
    {Window::Takeoff, "V2", kV2, +1, kAlongWeight, Quantity::kPerWeight},
    {Window::Takeoff, "off-chart", kStatus, 0, kAlongAltitude | kAlongTemperature,
     Quantity::kAll},
    {Window::Landing, "distance", kLandingDistance, +1,
     kAlongWeight | kAlongAltitude | kAlongTemperature, Quantity::kPerWeight},
    {Window::Landing, "field-length", kLandingFieldLength, +1,
     kAlongWeight | kAlongAltitude | kAlongTemperature, Quantity::kPerWeight},
    {Window::Landing, "dry-distance", kDryLandingDistance, +1,
     kAlongWeight | kAlongAltitude | kAlongTemperature, Quantity::kPerWeight, false, true},
    {Window::Landing, "dry-field-length", kDryLandingFieldLength, +1,
     kAlongWeight | kAlongAltitude | kAlongTemperature, Quantity::kPerWeight, false, true},
    {Window::Landing, "climb-limit", kLandingClimbLimit, -1, kAlongAltitude | kAlongTemperature,
     Quantity::kPerWeight, false, false, true},
    {Window::Landing, "distance-limit", kLandingDistanceLimit, -1,
     kAlongAltitude | kAlongTemperature, Quantity::kLimits},
    {Window::Landing, "field-length-limit", kLandingFieldLengthLimit, -1,
     kAlongAltitude | kAlongTemperature, Quantity::kLimits},
    {Window::Landing, "off-chart", kStatus, 0, kAlongAltitude | kAlongTemperature,
     Quantity::kAll},
};

bool Takes(const Quantity &q, const SweepCase &c) {
  if (q.window != c.window || (q.off_dry && c.condition == 0))
    return false;
  switch (q.cases) {
  case Quantity::kPerWeight:
    return c.per_weight;
  case Quantity::kLimits:
    return !c.per_weight;
  case Quantity::kAll:
    return true;
  }
  return false;
}

const char *AxisName(int axis) {
  return axis == kAlongWeight ? "weight" : axis == kAlongAltitude ? "altitude" : "temperature";
}

struct CellInputs {
  int altitude, temperature, weight;
};

CellInputs InputsOf(const SweepCase &c, size_t cell) {
  const size_t nw = c.weight_lb.size(), nt = c.temperature_c.size();
  return {c.altitude_ft[cell / (nw * nt)], c.temperature_c[(cell / nw) % nt],
          c.weight_lb[cell % nw]};
}

/// No second-pass share: the pass did not switch between the two points.
constexpr int32_t kNoShare = INT32_MIN;

/// What the contaminated takeoff's second correction pass gave where it
/// switched between the earlier point and the point, kNoShare elsewhere.
struct PassShares {
  /// Where it ran at the earlier point and not at the point: the distance it
  /// added there, the weight that distance is worth in the field-length
  /// limit, 1 for a run back on the chart where the earlier point would have
  /// been on it without the pass, no heavier than the point's limit.
  int32_t stops = kNoShare;
  /// Where it runs at the point and did not at the earlier one: the distance
  /// it took off at the point, the weight that is worth in the field-length
  /// limit, 1 for a run back on the chart that the pass alone brings on it.
  int32_t starts = kNoShare;

  int32_t Of(PassSwitch s) const { return s == PassSwitch::Stops ? stops : starts; }
};

PassShares SecondPassShares(const Quantity &q, const Figures &from, const Figures &to) {
  PassShares p;
  if (q.window != Window::Takeoff)
    return p;
  const auto ran = [](const Figures &f, int32_t at) { return (f[kSecondPass] & at) != 0; };
  if (ran(from, kPassAtWeight) && !ran(to, kPassAtWeight) && q.figure == kDistance)
    p.stops = from[kSecondPassFt];
  if (!ran(from, kPassAtWeight) && ran(to, kPassAtWeight) && q.figure == kDistance)
    p.starts = -to[kSecondPassFt];
  if (ran(from, kPassAtLimit) && !ran(to, kPassAtLimit) && from[kFieldLimitWithoutPass] > 0) {
    if (q.figure == kFieldLimit)
      p.stops = from[kFieldLimitWithoutPass] - from[kFieldLimit];
    if (q.sign == 0 && to[kFieldLimit] <= from[kFieldLimitWithoutPass] + 1)
      p.stops = 1;
  }
  if (!ran(from, kPassAtLimit) && ran(to, kPassAtLimit)) {
    // Off the chart without the pass at the point: the pass alone keeps the
    // run on it, and the whole limit is the weight its distance is worth.
    if (q.figure == kFieldLimit)
      p.starts = to[kFieldLimitWithoutPass] > 0 ? to[kFieldLimit] - to[kFieldLimitWithoutPass]
                                                : to[kFieldLimit] - from[kFieldLimit];
    if (q.sign == 0 && to[kFieldLimitWithoutPass] <= 0)
      p.starts = 1;
  }
  return p;
}

bool Covers(const Exception &e, const SweepCase &c, const Quantity &q, const char *along,
            const CellInputs &from, const CellInputs &to, int32_t size, const PassShares &pass) {
  if (e.second_pass != PassSwitch::None) {
    const int32_t share = pass.Of(e.second_pass);
    if (share == kNoShare)
      return false;
    size -= share;
  }
  if (e.window != c.window || (e.condition >= 0 && e.condition != c.condition) ||
      (e.flaps >= 0 && e.flaps != c.flaps) || (!e.quantity.empty() && e.quantity != q.name) ||
      (!e.along.empty() && e.along != along) ||
      (e.anti_ice >= 0 && e.anti_ice != (c.anti_ice ? 1 : 0)) || size > e.max_size)
    return false;
  return e.runway.Holds(c.runway_ft) && e.slope.Holds(c.slope_pct) && e.wind.Holds(c.wind_kt) &&
         e.altitude.Holds(from.altitude) && e.altitude.Holds(to.altitude) &&
         e.temperature.Holds(from.temperature) && e.temperature.Holds(to.temperature) &&
         e.weight.Holds(from.weight) && e.weight.Holds(to.weight);
}

/// The line's place and kind hold for both points, whatever the size.
bool CoversAnySize(Exception e, const SweepCase &c, const Quantity &q, const char *along,
                   const CellInputs &from, const CellInputs &to, const PassShares &pass) {
  e.max_size = 1e300;
  return Covers(e, c, q, along, from, to, 0, pass);
}

} // namespace

SweepResult Check(const std::vector<SweepCase> &cases,
                  const std::vector<std::vector<Figures>> &figures,
                  const std::vector<Exception> &exceptions, size_t worst_kept,
                  bool keep_all) {
  SweepResult r;
  r.exception_uses.assign(exceptions.size(), 0);
  // The worst points kept per group name each earlier point once, whatever
  // the slope, wind, anti-ice or runway: one entry per chart row and stretch.
  const auto same_place = [&](const Finding &a, const Finding &b) {
    const CellInputs x = InputsOf(cases[a.case_index], a.from_cell),
                     y = InputsOf(cases[b.case_index], b.from_cell);
    return a.along == b.along && x.altitude == y.altitude && x.temperature == y.temperature &&
           x.weight == y.weight;
  };
  const auto keep = [&](const GroupKey &key, const Finding &f) {
    ++r.outside;
    ++r.count[key];
    if (keep_all)
      r.all.push_back(f);
    std::vector<Finding> &w = r.worst[key];
    const auto twin =
        std::find_if(w.begin(), w.end(), [&](const Finding &g) { return same_place(f, g); });
    if (twin != w.end()) {
      if (twin->size >= f.size)
        return;
      w.erase(twin);
    }
    if (worst_kept > 0 && (w.size() < worst_kept || f.size > w.back().size)) {
      w.insert(std::upper_bound(w.begin(), w.end(), f,
                                [](const Finding &a, const Finding &b) { return a.size > b.size; }),
               f);
      if (w.size() > worst_kept)
        w.pop_back();
    }
  };
  // A point against the aircraft: true when an exception covers it, else kept.
  // The calm, level, anti-ice-off case of each other case, for the lines that
  // carry a stated fall through the corrections.
  std::map<std::tuple<int, int, int, bool, int>, size_t> plain;
  for (size_t ci = 0; ci < cases.size(); ++ci) {
    const SweepCase &c = cases[ci];
    if (c.slope_pct == 0 && c.wind_kt == 0 && !c.anti_ice)
      plain[{static_cast<int>(c.window), c.condition, c.flaps, c.per_weight, c.runway_ft}] = ci;
  }
  const auto covered = [&](const SweepCase &c, const Quantity &q, const char *along,
                           const CellInputs &from, const CellInputs &to, int32_t size,
                           const PassShares &share) {
    for (size_t e = 0; e < exceptions.size(); ++e)
      if (exceptions[e].carry == 0 && Covers(exceptions[e], c, q, along, from, to, size, share))
        return static_cast<long>(e);
    return -1L;
  };
  // The same two points in the plain case: their own size when they fall and
  // a line of their own covers them, else 0.
  const auto plain_size = [&](const SweepCase &c, const Quantity &q, const Finding &f) -> int32_t {
    const auto p = plain.find({static_cast<int>(c.window), c.condition, c.flaps, c.per_weight,
                               c.runway_ft});
    if (p == plain.end() || p->second == f.case_index)
      return 0;
    const SweepCase &b = cases[p->second];
    const auto cell_of = [&](const CellInputs &in) -> long {
      const auto at = [](const std::vector<int> &v, int x) -> long {
        const auto i = std::lower_bound(v.begin(), v.end(), x);
        return i != v.end() && *i == x ? i - v.begin() : -1;
      };
      const long a = at(b.altitude_ft, in.altitude), t = at(b.temperature_c, in.temperature),
                 w = at(b.weight_lb, in.weight);
      return a < 0 || t < 0 || w < 0 ? -1
                                     : static_cast<long>(b.Cell(static_cast<size_t>(a),
                                                                static_cast<size_t>(t),
                                                                static_cast<size_t>(w)));
    };
    const CellInputs from = InputsOf(c, f.from_cell), to = InputsOf(c, f.to_cell);
    const long x = cell_of(from), y = cell_of(to);
    if (x < 0 || y < 0)
      return 0;
    const Figures &u = figures[p->second][static_cast<size_t>(x)];
    const Figures &v = figures[p->second][static_cast<size_t>(y)];
    int32_t size = 0;
    if (q.sign == 0) {
      size = u[kStatus] == kOffChart && v[kStatus] == kOnChart ? 1 : 0;
    } else if (u[kStatus] == kOnChart && v[kStatus] == kOnChart) {
      size = q.sign > 0 ? u[q.figure] - v[q.figure] : v[q.figure] - u[q.figure];
      if (size <= 1)
        size = 0;
    }
    return size > 0 && covered(b, q, f.along.c_str(), from, to, size, SecondPassShares(q, u, v)) >= 0
               ? size
               : 0;
  };
  // A line carrying the plain case's own covered fall through the
  // corrections to `size`, -1 when none does.
  const auto carried = [&](const SweepCase &c, const Quantity &q, const Finding &f,
                           const CellInputs &from, const CellInputs &to, int32_t size,
                           const PassShares &share) {
    if (c.slope_pct == 0 && c.wind_kt == 0 && !c.anti_ice)
      return -1L;
    int32_t own = -1;
    for (size_t i = 0; i < exceptions.size(); ++i) {
      const Exception &x = exceptions[i];
      if (x.carry == 0)
        continue;
      if (!CoversAnySize(x, c, q, f.along.c_str(), from, to, share))
        continue;
      if (own < 0)
        own = plain_size(c, q, f);
      if (own > 0 && size <= x.carry * own)
        return static_cast<long>(i);
    }
    return -1L;
  };
  // A point against the aircraft: true when an exception covers it, else kept.
  const auto judge = [&](const GroupKey &key, const Quantity &q, const Finding &f) {
    const SweepCase &c = cases[f.case_index];
    const CellInputs from = InputsOf(c, f.from_cell), to = InputsOf(c, f.to_cell);
    const std::vector<Figures> &fig = figures[f.case_index];
    const PassShares share = SecondPassShares(q, fig[f.from_cell], fig[f.to_cell]);
    long e = covered(c, q, f.along.c_str(), from, to, f.size, share);
    if (e < 0)
      e = carried(c, q, f, from, to, f.size, share);
    // Where the second pass switches, what its line leaves beyond what the
    // pass did is the move of the figures without the pass: covered where
    // another line of the table covers that move as a point of its own.
    for (size_t i = 0; i < exceptions.size() && e < 0; ++i) {
      const Exception &x = exceptions[i];
      if (x.second_pass == PassSwitch::None)
        continue;
      if (!CoversAnySize(x, c, q, f.along.c_str(), from, to, share))
        continue;
      const int32_t rest = f.size - share.Of(x.second_pass);
      if (covered(c, q, f.along.c_str(), from, to, rest, PassShares{}) >= 0 ||
          carried(c, q, f, from, to, rest, PassShares{}) >= 0)
        e = static_cast<long>(i);
    }
    if (e >= 0) {
      ++r.exception_uses[static_cast<size_t>(e)];
      ++r.excepted;
      return true;
    }
    keep(key, f);
    return false;
  };
  for (size_t ci = 0; ci < cases.size(); ++ci) {
    const SweepCase &c = cases[ci];
    const std::vector<Figures> &fig = figures[ci];
    const size_t na = c.altitude_ft.size(), nt = c.temperature_c.size(),
                 nw = c.weight_lb.size();
    // Every run the window should have computed, computed.
    {
      const GroupKey key{c.window, c.condition, c.flaps, "no-result"};
      for (size_t cell = 0; cell < fig.size(); ++cell) {
        const int32_t st = fig[cell][kStatus];
        if (st == kNotInGrid)
          continue;
        ++r.checks;
        ++r.group_checks[key];
        if (st == kRefused || st == kNoResult)
          keep(key, Finding{ci, key.quantity, "", cell, cell, 0, st, 1});
      }
    }
    for (const Quantity &q : kQuantities) {
      if (!Takes(q, c))
        continue;
      const GroupKey key{c.window, c.condition, c.flaps, q.name};
      for (int axis : {kAlongWeight, kAlongAltitude, kAlongTemperature}) {
        if (!(q.axes & axis))
          continue;
        const size_t len = axis == kAlongWeight ? nw : axis == kAlongAltitude ? na : nt;
        const size_t outer1 = axis == kAlongAltitude ? nt : na;
        const size_t outer2 = axis == kAlongWeight ? nt : (q.one_weight ? 1 : nw);
        for (size_t i = 0; i < outer1; ++i) {
          for (size_t j = 0; j < outer2; ++j) {
            const auto cell_at = [&](size_t k) {
              if (axis == kAlongWeight)
                return c.Cell(i, j, k);
              if (axis == kAlongAltitude)
                return c.Cell(k, i, j);
              return c.Cell(i, k, j);
            };
            bool have_ref = false;
            size_t ref_cell = 0;
            int32_t ref = 0;
            for (size_t k = 0; k < len; ++k) {
              const size_t cell = cell_at(k);
              const Figures &f = fig[cell];
              if (q.sign == 0) {
                if (f[kStatus] != kOnChart && f[kStatus] != kOffChart)
                  continue;
                const bool off = f[kStatus] == kOffChart;
                if (have_ref) {
                  ++r.checks;
                  ++r.group_checks[key];
                  if (!off && ref == 1) {
                    judge(key, q, Finding{ci, q.name, AxisName(axis), ref_cell, cell, 0, 1, 1});
                    ref = 0; // counted once for each return to the chart
                  }
                }
                if (off && (!have_ref || ref == 0)) {
                  ref = 1;
                  ref_cell = cell;
                }
                have_ref = true;
                continue;
              }
              if (f[kStatus] != kOnChart)
                continue;
              if (q.same_weight && axis != kAlongWeight && f[kGrossWeight] != c.weight_lb[j])
                continue;
              const int32_t v = f[q.figure];
              if (!have_ref) {
                have_ref = true;
                ref = v;
                ref_cell = cell;
                continue;
              }
              ++r.checks;
              ++r.group_checks[key];
              const int32_t against = q.sign > 0 ? ref - v : v - ref;
              if (against <= 1) {
                // Within display rounding; the reference is the extreme so far.
                if (q.sign > 0 ? v > ref : v < ref) {
                  ref = v;
                  ref_cell = cell;
                }
                continue;
              }
              // The reference stays the extreme so far, also past a stated
              // fall: the fall is measured whole, never step by step.
              judge(key, q, Finding{ci, q.name, AxisName(axis), ref_cell, cell, ref, v, against});
            }
          }
        }
      }
    }
  }
  return r;
}

// --- report ------------------------------------------------------------------

namespace {

std::string Describe(const SweepCase &c, const Finding &f) {
  const CellInputs from = InputsOf(c, f.from_cell), to = InputsOf(c, f.to_cell);
  std::ostringstream s;
  const auto temp = [](int t) { return std::to_string(t) + " degC"; };
  const auto alt = [](int a) { return std::to_string(a) + " ft"; };
  const auto wt = [](int w) { return std::to_string(w) + " lb"; };
  const bool per_weight = c.per_weight;
  if (f.quantity == "no-result") {
    s << alt(to.altitude) << ", " << temp(to.temperature) << ", " << wt(to.weight) << ": "
      << (f.to == kRefused ? "inputs refused" : "calculation not completed");
  } else if (f.along == "weight") {
    s << alt(to.altitude) << ", " << temp(to.temperature) << ", " << wt(from.weight) << " -> "
      << wt(to.weight);
  } else if (f.along == "altitude") {
    s << temp(to.temperature) << (per_weight ? ", " + wt(to.weight) : "") << ", "
      << alt(from.altitude) << " -> " << alt(to.altitude);
  } else {
    s << alt(to.altitude) << (per_weight ? ", " + wt(to.weight) : "") << ", "
      << temp(from.temperature) << " -> " << temp(to.temperature);
  }
  if (f.quantity == "off-chart")
    s << ": off the chart, then on again";
  else if (f.quantity != "no-result")
    s << ": " << f.from << " -> " << f.to << " (" << f.size << ")";
  s << "  [anti-ice " << (c.anti_ice ? "on" : "off") << ", slope " << c.slope_pct << " %, wind "
    << c.wind_kt << " kt, runway " << c.runway_ft << " ft]";
  return s.str();
}

} // namespace

void PrintReport(std::ostream &out, const std::vector<SweepCase> &cases, const SweepResult &r) {
  for (const auto &[key, n] : r.count) {
    const auto checks = r.group_checks.find(key);
    out << GroupName(key) << ": " << n << " outside the exceptions (of "
        << (checks == r.group_checks.end() ? 0 : checks->second) << " checks)\n";
    for (const Finding &f : r.worst.at(key))
      out << "    along " << (f.along.empty() ? "-" : f.along) << ", "
          << Describe(cases[f.case_index], f) << "\n";
  }
  out << r.checks << " checks, " << r.outside << " outside the exceptions\n";
}

void WriteFindings(std::ostream &out, const std::vector<SweepCase> &cases, const SweepResult &r) {
  out << "window,condition,flaps,quantity,along,anti_ice,slope,wind,runway,"
         "from_altitude,from_temperature,from_weight,altitude,temperature,weight,from,to,size\n";
  for (const Finding &f : r.all) {
    const SweepCase &c = cases[f.case_index];
    const CellInputs a = InputsOf(c, f.from_cell), b = InputsOf(c, f.to_cell);
    out << WindowName(c.window) << ',' << ConditionName(c.condition) << ',' << FlapsName(c.flaps)
        << ',' << f.quantity << ',' << f.along << ',' << (c.anti_ice ? "on" : "off") << ','
        << c.slope_pct << ',' << c.wind_kt << ',' << c.runway_ft << ',' << a.altitude << ','
        << a.temperature << ',' << a.weight << ',' << b.altitude << ',' << b.temperature << ','
        << b.weight << ',' << f.from << ',' << f.to << ',' << f.size << '\n';
  }
}

std::map<GroupKey, long> ReadRatchet(std::istream &in) {
  std::map<GroupKey, long> counts;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string window, condition, flaps, quantity;
    long n = 0;
    if (!(words >> window) || window[0] == '#')
      continue;
    if (!(words >> condition >> flaps >> quantity >> n))
      throw std::runtime_error("ratchet line \"" + line + "\"");
    counts[GroupKey{window == "landing" ? Window::Landing : Window::Takeoff,
                    ConditionFromName(condition), FlapsFromName(flaps), quantity}] = n;
  }
  return counts;
}

void WriteRatchet(std::ostream &out, const SweepResult &r) {
  for (const auto &[key, n] : r.count)
    out << GroupName(key) << " " << n << "\n";
}

} // namespace zarn::sense
