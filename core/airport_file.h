#pragma once
// Airport input files (".a3c"): the airport line and the 13 takeoff input
// boxes, one quoted text a line, as typed. No mode, option or runway
// condition is kept.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zarn {

/// [0] the takeoff window's TextInfo(1) (airport name and location),
/// [1]..[13] the boxes Text1(1)..Text1(13).
using AirportFileTexts = std::array<std::string, 14>;

/// The 14 lines, each quoted and ending in CR LF. A line break inside a text
/// would shift the lines after it, so it is written as a blank.
std::string SerializeAirportFile(const AirportFileTexts &texts);

/// The 14 texts (one leading and one trailing quote taken off each), or none
/// when the file ends before its 14th line; lines after the 14th are ignored.
std::optional<AirportFileTexts> ParseAirportFile(std::string_view content);

/// The chosen file name with ".a3c" added when its name has no extension
/// (an empty name, a cancelled dialog, stays empty).
std::string WithDefaultExtension(const std::string &path);

} // namespace zarn
