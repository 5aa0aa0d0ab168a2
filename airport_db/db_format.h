#pragma once
// The stored form of the airport database files (`Dvbhp1.hlp`, `Dvbhp2.hlp`):
// one record a line, lines ended by CR LF, every field ended by a comma, and
// every stored byte the plain Windows-1252 byte plus `DbCodeShift`. The shift
// only keeps the files from being read or edited by accident.

#include <string>
#include <string_view>
#include <vector>

namespace zarn {

/// Added to every plain byte when the files are made (tools/airport_data
/// uses the same value); taken off, modulo 256, when they are read, so a
/// stored byte below the shift reads as a plain byte from 249 up.
inline constexpr int DbCodeShift = 7;

inline constexpr int kAirportFields = 23;
inline constexpr int kRunwayFields = 26;
/// Fields a line must hold for a downloaded or copied file to be installed:
/// the airport's identifier; a runway's ends up to their elevations.
inline constexpr int kAirportFieldsToInstall = 3;
inline constexpr int kRunwayFieldsToInstall = 14;

/// The lines of a stored file: split at LF, a CR before it taken off; the
/// line terminators are stored unshifted.
std::vector<std::string_view> StoredLines(std::string_view content);

/// Reads one stored line into `rec` (slots 1..`slots`, slot 0 unused, every
/// slot emptied first). A comma ends a field; a line with more fields than
/// slots writes its further fields over the last slot; text after the last
/// comma belongs to no field; control characters (and apostrophes, when
/// `drop_apostrophe`) are skipped. Texts come out as UTF-8. False when the
/// line holds no field at all: such a line matches nothing.
bool ReadRecord(std::string_view stored_line, int slots, bool drop_apostrophe,
                std::vector<std::string> &rec);

/// Whether `content` reads as a database file: at least one non-empty line,
/// and every non-empty line, after the shift, holding at least `min_fields`
/// fields and ending with the comma of its last field (a reply cut short
/// mid-line fails). The updater checks a download with it before replacing
/// anything.
bool IsDatabaseText(std::string_view content, int min_fields);

/// Plain text as stored: shifted Windows-1252, CR LF after each line. Only
/// characters Windows-1252 holds are written; others become "?". Tests and
/// fixtures build files with it.
std::string StoreLine(std::string_view utf8_plain);

} // namespace zarn
