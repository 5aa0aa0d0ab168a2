#pragma once
// The airport report: the text the airport-data window shows for a search,
// and the magnetic heading and slope of every runway end that it hands to a
// calculation window.

#include <array>
#include <string>

#include "airport_db/airport_search.h"

namespace zarn {

/// The slope of an end whose elevations give no finite slope (an elevation
/// beyond the range of a double): like an unknown heading's 9999, a value
/// that the calculation windows refuse, so no slope is taken for flat.
inline constexpr double kUnknownSlopePct = 9999;

/// Per-end values: element 2k - 1 the base end of runway k, 2k its
/// reciprocal end.
struct RunwayEnds {
  std::array<double, 31> EndMagHdg{}; ///< magnetic heading, 9999 when unknown
  /// percent, + uphill; 0 when an end elevation is missing, kUnknownSlopePct
  /// when the elevations give no finite slope
  std::array<double, 31> EndSlope{};
};

/// The report of one search.
struct AirportReport {
  std::string text;  ///< plain text, CR LF line ends
  int id_start = -1; ///< the identifier shown bold and blue: its first
  int id_length = 0; ///< character in the first line, and its length
  RunwayEnds ends;
};

/// The readable fuel list of airport field 19. Codes are looked for in a
/// fixed order and each one found is cut out of `codes`, so a longer code
/// never also counts as the shorter codes inside it.
std::string ReadFuel(std::string &codes);

/// The readable surfaces and condition of runway field 4; `code` loses what
/// was recognised.
std::string FindRWYsurface(std::string &code);

/// The airport's variation from field 14, whole degrees, west positive.
int MagVarOf(const std::string &field14);

/// Magnetic heading of runway `k`'s base end (`base` = 1) or reciprocal end
/// (any other value): the true heading rounded half to even plus the
/// variation, within 0..360 (360 stays). -9999 when the true heading is
/// unknown: its field is empty, not a number or outside 0..360.
int FindMagHeading(const AirportSearch &s, int k, int base);

/// Slope of the end in percent, + uphill, two decimals halves up; below 0.02
/// in size it is 0, as when the length reads 0 or an end elevation is empty.
/// kUnknownSlopePct when the result is not a finite number.
double CalcSlopePct(const AirportSearch &s, int k, int base);

/// Where the identifier stands in the report's first line, "(" + id + ")".
void ObojiID(const AirportSearch &s, AirportReport &report);

/// The whole report of a search, or "Database does not contain this item!".
AirportReport BuildAirportReport(const AirportSearch &s);

} // namespace zarn
