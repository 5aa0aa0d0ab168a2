#pragma once
// The search of the airport database: one airport by its identifier, and
// every runway line of it, read anew from both files at every search.

#include <array>
#include <string>
#include <string_view>

namespace zarn {

inline constexpr int kMaxRunways = 10;

/// What a search leaves: the airport's fields 1..23 and up to ten runways'
/// fields 1..26, in the order of the runway file. Texts exactly as read.
struct AirportSearch {
  std::array<std::string, 25> AirportRec;                            ///< 1..23
  std::array<std::array<std::string, 28>, kMaxRunways + 1> RwyField; ///< (1..10, 1..26)
  int NumRunways = 0;
  int ArptNotFound = 0; ///< -1: the identifier is not in the airport file
  int RwyNotFound = 0;  ///< -1: no runway line belongs to the airport
};

enum class DbReadError { None, AirportFile, RunwayFile };

/// Looks `key` up (exact, case-sensitive; the first matching line wins) in
/// `airport_path`, then keeps every line of `runway_path` whose field 1 is
/// the airport's field 2, the first ten of them. Field 18 "Y"/"N" reads back
/// as "Yes"/"No". An empty key, or one not in the file, finds nothing and
/// reads no runway. A file that cannot be read leaves a not-found result
/// and names the file.
DbReadError FirstSearch(std::string_view key, const std::string &airport_path,
                        const std::string &runway_path, AirportSearch &out);

} // namespace zarn
