#pragma once
// File work of the database update: replacing the installed database all
// together or not at all, even across a kill or a power loss, reading a
// stamp file's first value, and the kinds of failure the update window names.

#include <functional>
#include <string>
#include <string_view>

namespace zarn {

enum class FsError {
  None,
  NotFound, ///< a file that does not exist
  DeviceIo, ///< the medium failed
  Access,   ///< a path or file that cannot be written (read-only, a folder)
  Other,
};

/// The installed database in the program folder.
inline constexpr const char *kAirportDbFile = "Dvbhp1.hlp";
inline constexpr const char *kRunwayDbFile = "Dvbhp2.hlp";
inline constexpr const char *kStampFile = "DBdatumc.txt";

/// The new bytes of the three installed files.
struct DatabaseEdition {
  std::string airports; ///< for kAirportDbFile
  std::string runways;  ///< for kRunwayDbFile
  std::string stamp;    ///< for kStampFile
};

/// Called after each change on disk: a test stops there as a kill would.
using StepDone = std::function<void()>;

/// Replaces the database of the program folder `prog_path`. Each new content
/// is written to a fresh "<file>.new" (a file or link left at that name is
/// removed first, never written through) and flushed to disk; the stamp,
/// written last, is then renamed to "DBdatumc.txt.commit": from that moment
/// the new edition counts as installed and the files are renamed into place,
/// the stamp last. A failure before that moment removes what was written and
/// leaves the installed database as it was; one after it (or a kill at any
/// moment) is finished by RecoverDatabaseFiles.
FsError ReplaceDatabase(const std::string &prog_path, const DatabaseEdition &edition,
                        const StepDone &step_done = {});

/// At start-up, before the database is read and before the leftover
/// temporaries are cleared: finishes a replacement that was interrupted after
/// its commit, undoes one interrupted before it, and removes the ".old"
/// copies earlier versions could leave. Leaves the files alone while another
/// instance of the program is replacing them.
void RecoverDatabaseFiles(const std::string &prog_path, const StepDone &step_done = {});

/// The whole file; `error` says why when it cannot be read.
bool ReadFileBytes(const std::string &path, std::string &out, FsError &error);

/// The first value of a sequential text file: up to the first comma or line
/// end, leading blanks skipped, a value in double quotes without its quotes.
std::string FirstValue(std::string_view content);

/// A stamp's number: blanks, tabs and line feeds skipped wherever they
/// stand, then the decimal number at the start; no number, or one beyond the
/// range of a double, reads as 0.
double StampNumber(std::string_view text);

} // namespace zarn
