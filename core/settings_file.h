#pragma once
// The settings file: 61 lines carrying both calculation windows' inputs and
// choices from one run to the next. This is the file's content only; the
// windows' binder copies the values to and from the controls.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zarn {

/// Number of lines of the settings file (13 takeoff boxes, 9 landing boxes).
inline constexpr int kSettingsLines = 61;

/// Box texts [1]..[N-1] at their design text "0"; [0] unused and empty.
template <size_t N> std::array<std::string, N> DesignBoxes() {
  std::array<std::string, N> b;
  b.fill("0");
  b[0].clear();
  return b;
}

/// Every value the settings file carries, typed. The defaults are the
/// windows' design state, which a first run (no file) starts from.
struct SettingsValues {
  bool StartupFlag = true;          // line 1
  bool ShowLicence = true;          // line 2
  int PageNo = 1;                   // line 3 (always written as 1)
  std::string CalcMode = "Takeoff"; // line 4
  bool NightView = false;           // line 5 (written; a load discards it)
  /// Takeoff boxes Text1(1)..Text1(13) in [1]..[13] (lines 11..23); [0] unused.
  std::array<std::string, 14> TakeoffBox = DesignBoxes<14>();
  int ObsSIDMode = 0;        // line 24: 0 neither, 1 SID gradient, 2 obstacle
  int UseProposedWeight = 1; // line 25: 1 ticks "Use Proposed Weight"
  /// Line 27: flap setting in degrees (0, 12, 20); none writes an empty line.
  /// An empty line reads back as 0, as any empty integer line does.
  std::optional<int> TakeoffFlapsDeg = 0;
  int TakeoffEAIOn = 0;           // line 28
  int TakeoffSDIOn = 0;           // line 29
  int TakeoffTROperative = 0;     // line 30
  int TakeoffASKOperative = 0;    // line 31
  int TakeoffABOperative = 0;     // line 32
  int TakeoffRunwayCondition = 0; // line 35 (list index, 0 "Dry Runway")
  int LandingRunwayCondition = 0; // line 42 (-1: no selection)
  int LandingEAIOn = 0;           // line 44
  int LandingSDIOn = 0;           // line 46
  int LandingASKOperative = 0;    // line 48
  /// Landing boxes Text1(1)..Text1(9) in [1]..[9] (lines 50..58); [0] unused.
  std::array<std::string, 10> LandingBox = DesignBoxes<10>();
  std::string TakeoffInfo = "Airport Name, Location"; // line 59, takeoff TextInfo(1)
  std::string LandingInfo = "Airport Name, Location"; // line 60, landing TextInfo(1)
  std::string LastArptID;                             // line 61
};

/// What a load found: the values (each line that is missing or fails its
/// form keeps its default) and, per line 1..61, whether that line was there
/// and held its form. A binder sets a control only from a line that was
/// read, so a damaged line leaves the window as it was.
struct SettingsRead {
  SettingsValues values;
  std::array<bool, kSettingsLines + 1> present{}; // by line, [0] unused

  /// True when the file held a readable line for `field`, a member of
  /// `values` (an element of a box array counts as its own value). The
  /// binder asks by value, so it never needs to know where a value is kept.
  bool Has(const void *field) const;
  template <class T> bool Has(const T &field) const {
    return Has(static_cast<const void *>(&field));
  }
};

/// The whole file, byte for byte: 61 lines, each ending in CR LF. Line 3 is
/// always 1 (the caller sets PageNo to 1 when it saves). A line break inside
/// a text would shift every later line, so it is written as a blank.
std::string SerializeSettings(const SettingsValues &v);

/// Reads the file line by line from the defaults. Runway conditions and the
/// climb-requirement mode are normalised as the lists and buttons can show
/// them (see the Normalise helpers); every other value is kept as read.
SettingsRead ReadSettings(std::string_view content);

/// ReadSettings(content).values.
SettingsValues ParseSettings(std::string_view content);

/// Takeoff list index from the file: outside 0..4 is taken as 0 ("Dry
/// Runway"), so a takeoff never runs with a condition the list cannot show.
int NormaliseTakeoffCondition(int index);

/// Landing list index from the file: -1 (no selection) is kept, any other
/// value outside -1..4 is taken as 0.
int NormaliseLandingCondition(int index);

/// Climb-requirement mode from the file: outside 0..2 is taken as 0 (neither).
int NormaliseObsSIDMode(int mode);

} // namespace zarn
