#pragma once
// The sense sweep: drives the takeoff and landing "Go" with box texts a user
// can type over every input the windows accept, and reports every point
// where a figure moves against the aircraft: a distance or a speed that falls
// as the weight, the pressure altitude or the temperature rises, a limit
// weight that rises with altitude or temperature, a run that is off the chart
// and back on higher or hotter. The only allowance is the exceptions table:
// behaviour a chart or a procedure of the system states, one line each.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace zarn::sense {

enum class Window { Takeoff, Landing };

/// The figures kept of one run (whole units, as the window shows them).
enum Figure : int {
  kStatus,          ///< a RunStatus
  kGrossWeight,     ///< takeoff: the weight the figures are given for
  kDistance,        ///< takeoff distance; landing distance
  kFieldLimit,      ///< takeoff field-length limit; landing field length
  kClimbLimit,      ///< takeoff climb limit; dry landing distance (shown off a dry runway)
  kBrakeLimit,      ///< takeoff brake-energy limit; dry landing field length
  kV1,              ///< takeoff V1; landing climb limit
  kVR,              ///< takeoff VR; landing distance limit
  kV2,              ///< takeoff V2; landing field-length limit
  /// Takeoff on a contaminated runway: where the second correction pass ran
  /// (kPassAtWeight, kPassAtLimit), whatever the run's status.
  kSecondPass,
  kSecondPassFt,    ///< what the pass added to the distance at the weight shown
  kFieldLimitWithoutPass, ///< the field-length limit of the distance before the pass; 0 off the chart
  kFigureCount
};
using Figures = std::array<int32_t, kFigureCount>;

/// Bits of kSecondPass: the pass ran at the weight the figures are for; at
/// the field-length limit's weight, or at the next weight the search tried
/// on either side of it, where the limit lies at a weight the pass starts or
/// stops at (off the chart: at the search's last, lightest trial).
enum SecondPassAt : int32_t { kPassAtWeight = 1, kPassAtLimit = 2 };

enum RunStatus : int32_t {
  kNotInGrid = 0, ///< an input the window would refuse: never run
  kOnChart = 1,
  kOffChart = 2,
  kRefused = 3,   ///< the window refused inputs the grid takes for valid
  kNoResult = 4,  ///< "the calculation could not be completed"
};

/// One set of fixed inputs; its cells vary altitude, temperature and weight.
struct SweepCase {
  Window window = Window::Takeoff;
  int condition = 0;  ///< runway condition 0..4 (the lists' index)
  int flaps = -1;     ///< 0, 1, 2 for 0, 12, 20 degrees; -1 on landing
  bool anti_ice = false;
  int slope_pct = 0;
  int wind_kt = 0;    ///< + headwind, - tailwind
  int runway_ft = 0;
  /// A run per proposed weight (distances, speeds), or limit runs only
  /// (takeoff without "Use Proposed Weight"; landing at one weight).
  bool per_weight = true;
  std::vector<int> altitude_ft, temperature_c, weight_lb;

  size_t Cells() const { return altitude_ft.size() * temperature_c.size() * weight_lb.size(); }
  size_t Cell(size_t a, size_t t, size_t w) const {
    return (a * temperature_c.size() + t) * weight_lb.size() + w;
  }
};

/// Whether a typed temperature is one the window accepts at that altitude
/// (never colder than ISA - 15, which the window would compute at ISA - 15).
bool InWindow(const SweepCase &c, int altitude_ft, int temperature_c);

struct GridOptions {
  bool fine = false;
  int condition = -1; ///< only this runway condition; -1 every one
  int flaps = -1;     ///< only this flap index (takeoff); -1 every one
  bool takeoff = true, landing = true;
};

std::vector<SweepCase> MakeGrid(const GridOptions &options);

/// Runs one cell through the window's "Go" from a fresh shared state.
Figures RunCell(const SweepCase &c, size_t a, size_t t, size_t w);

/// Runs every cell of every case, in `jobs` processes (the shared state is
/// global). Result [case][cell].
std::vector<std::vector<Figures>> RunGrid(const std::vector<SweepCase> &cases, int jobs);

/// One line of the exceptions table.
/// Where the contaminated second correction pass switches between two points.
enum class PassSwitch { None, Stops, Starts };

struct Exception {
  Window window = Window::Takeoff;
  int condition = -1, flaps = -1; ///< -1 any
  std::string quantity;           ///< "" any
  std::string along;              ///< "weight", "altitude", "temperature"; "" any
  struct Range {
    double lo = -1e300, hi = 1e300;
    bool Holds(double v) const { return v >= lo && v <= hi; }
  };
  Range altitude, temperature, weight, runway, slope, wind;
  int anti_ice = -1; ///< 0 off, 1 on, -1 any
  double max_size = 0;
  /// A line of the contaminated takeoff's second correction pass. Stops: it
  /// covers only a point where the pass ran at the earlier point and not at
  /// the point, and its size counts beyond what the pass added at the earlier
  /// point (for a limit weight, the weight that distance is worth). Starts:
  /// only a point where the pass runs and did not at the earlier point, its
  /// size counted beyond what the pass took off at the point. Where the rest
  /// is more than `max_size`, it is covered when another line of the table
  /// covers that rest as a point of its own.
  PassSwitch second_pass = PassSwitch::None;
  /// A line of the wind, slope and anti-ice corrections: it covers a point of
  /// a case that is not calm, level and anti-ice off when the same two points
  /// of that case fall under a line of their own and this point's size is at
  /// most `carry` times theirs. 0 for every other line.
  double carry = 0;
  std::string words;
  int line = 0;
};

/// Reads the table: one exception a line, `#` comments. Throws
/// std::runtime_error naming the line for a line it cannot read.
std::vector<Exception> ReadExceptions(std::istream &in);
std::vector<Exception> ReadExceptionsFile(const std::string &path);

/// A point where a figure moved against the aircraft.
struct Finding {
  size_t case_index = 0;
  std::string quantity, along;
  size_t from_cell = 0, to_cell = 0; ///< the earlier point and the point
  int32_t from = 0, to = 0;
  int32_t size = 0;
};

struct GroupKey {
  Window window;
  int condition, flaps;
  std::string quantity;
  auto operator<=>(const GroupKey &) const = default;
};

struct SweepResult {
  long checks = 0;
  long outside = 0;
  long excepted = 0;
  std::map<GroupKey, long> count;                 ///< points outside, per group
  std::map<GroupKey, std::vector<Finding>> worst; ///< the largest first
  std::map<GroupKey, long> group_checks;
  std::vector<long> exception_uses; ///< per exception line
  std::vector<Finding> all;         ///< every point outside, when asked for
};

SweepResult Check(const std::vector<SweepCase> &cases,
                  const std::vector<std::vector<Figures>> &figures,
                  const std::vector<Exception> &exceptions, size_t worst_kept = 5,
                  bool keep_all = false);

/// Every point outside as comma-separated lines, a header first.
void WriteFindings(std::ostream &out, const std::vector<SweepCase> &cases, const SweepResult &r);

/// "dry", "wet", "slush", "compacted-snow", "wet-ice"; flaps "0", "12", "20", "-".
std::string ConditionName(int condition);
int ConditionFromName(const std::string &name); ///< -1 when unknown
std::string FlapsName(int flaps);
std::string GroupName(const GroupKey &key); ///< "takeoff wet 0 distance"

/// The report: per group its count and the worst points, then the line
/// "N checks, M outside the exceptions".
void PrintReport(std::ostream &out, const std::vector<SweepCase> &cases, const SweepResult &r);

/// The ratchet: the counts still outside per group, "window condition flaps
/// quantity count" a line.
std::map<GroupKey, long> ReadRatchet(std::istream &in);
void WriteRatchet(std::ostream &out, const SweepResult &r);

} // namespace zarn::sense
