#pragma once
// The result reports of the output editor: plain texts built from what the
// calculation windows computed and show. Nothing here computes a result.

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace zarn {

struct PerformanceState;

/// What the takeoff window shows that its report repeats: the selected
/// state of each configuration option and the warning label's caption.
struct TakeoffWindowReport {
  bool flaps0 = false, flaps12 = false, flaps20 = false;
  bool anti_ice_off = false, anti_ice_on = false;
  bool surface_deice_off = false, surface_deice_on = false;
  bool reversers_inoperative = false, reversers_operative = false;
  bool anti_skid_inoperative = false, anti_skid_operative = false;
  bool ab_inoperative = false, ab_operative = false;
  std::string warning;
};

/// The same for the landing window, which has three configuration groups.
struct LandingWindowReport {
  bool anti_ice_off = false, anti_ice_on = false;
  bool surface_deice_off = false, surface_deice_on = false;
  bool anti_skid_inoperative = false, anti_skid_operative = false;
  std::string warning;
};

/// A station or fuel line of the weight-and-balance window: its name and the
/// box's text as typed.
using NamedEntry = std::pair<std::string, std::string>;

/// What the weight-and-balance window shows that its report repeats.
struct WBWindowReport {
  bool warning_visible = false;
  std::vector<NamedEntry> seats;   ///< stations 1..NumSeats
  std::vector<NamedEntry> baggage; ///< stations 1..NumBaggAreas
  std::array<NamedEntry, 3> fuel;  ///< initial, taxi, burned
  std::array<NamedEntry, 3> trim;  ///< flaps 20, 12, 0
};

/// A number as the reports show it: general decimal form, at most 15
/// significant digits, no exponent for the values met here, never the
/// locale's separator, "-0" as "0".
std::string ReportNumber(double x);

/// The takeoff report, CR LF line breaks.
std::string TakeoffReport(const PerformanceState &s, const TakeoffWindowReport &w);
/// The landing report, CR LF line breaks.
std::string LandingReport(const PerformanceState &s, const LandingWindowReport &w);

/// Rounds the four weights of the weight-and-balance result to whole pounds
/// in place, as the report shows them (later hand-overs see them rounded).
void RoundWBWeights(PerformanceState &s);
/// The weight-and-balance report laid out in print zones of 14 columns.
/// `date` is today's date in the user's short form.
std::string WBReport(const PerformanceState &s, const WBWindowReport &w, const std::string &date);

/// Items of one line laid out in print zones: every item after the first
/// starts at the next zone to the right of the write position.
class PrintZoneLine {
public:
  PrintZoneLine &Text(const std::string &s);
  /// A blank before a number that is not negative, one after every number.
  PrintZoneLine &Number(double x);
  PrintZoneLine &Empty() { return Text(""); }
  /// The line with its CR LF.
  std::string End() const { return line_ + "\r\n"; }

private:
  void NextZone();
  std::string line_;
  bool first_ = true;
};

} // namespace zarn
