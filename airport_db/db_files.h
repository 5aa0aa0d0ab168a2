#pragma once
// File work of the database update: replacing the installed files all
// together or not at all, reading a stamp file's first value, and the kinds
// of failure the update window names.

#include <string>
#include <string_view>
#include <vector>

namespace zarn {

enum class FsError {
  None,
  NotFound, ///< a file that does not exist
  DeviceIo, ///< the medium failed
  Access,   ///< a path or file that cannot be written (read-only, a folder)
  Other,
};

struct Replacement {
  std::string target;  ///< path of the installed file
  std::string content; ///< its new bytes
};

/// Writes every new content to "<target>.new" (flushed to disk), keeps the
/// installed files as "<target>.old", then renames the new files over the
/// targets in the order given (the stamp last). A failure at any point puts
/// every installed file back as it was and removes what was written.
FsError ReplaceFilesTogether(const std::vector<Replacement> &files);

/// The whole file; `error` says why when it cannot be read.
bool ReadFileBytes(const std::string &path, std::string &out, FsError &error);

/// The first value of a sequential text file: up to the first comma or line
/// end, leading blanks skipped, a value in double quotes without its quotes.
std::string FirstValue(std::string_view content);

/// A stamp's number: blanks, tabs and line feeds skipped wherever they
/// stand, then the decimal number at the start; no number reads as 0.
double StampNumber(std::string_view text);

} // namespace zarn
