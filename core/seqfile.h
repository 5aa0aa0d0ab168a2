#pragma once
// The sequential text files of the program: one value per line, CR LF,
// texts in double quotes (nothing escaped), truth values as #TRUE#/#FALSE#,
// numbers in plain decimal, an empty value as an empty line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

/// Builds a file's content line by line.
class SeqWriter {
public:
  void Text(std::string_view s);
  void Bool(bool b);
  void Int(long v);
  void Real(double v);
  void Empty();
  const std::string &Content() const { return out_; }

private:
  std::string out_;
};

/// A text made fit for one line of a file: CR and LF become blanks, so a
/// line break pasted into a box never shifts the values after it.
std::string OneLineText(std::string_view s);

/// Lines of a file's content; a final line ending gives no extra line.
/// CR LF and a lone LF both end a line.
std::vector<std::string> SplitLines(std::string_view content);

/// A text line read back: exactly one leading and one trailing double quote
/// are taken off, inner quotes stay.
std::string UnquoteText(std::string_view line);

/// "#TRUE#"/"#FALSE#" (also the unquoted words True/False); anything else: none.
std::optional<bool> ReadBool(std::string_view line);

/// A 16-bit integer; an empty line reads as 0; anything else, or a value out
/// of range: none. A fraction is rounded as the run time did (half to even).
std::optional<int> ReadInt16(std::string_view line);

/// The whole file, or none when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string &path);

/// Writes to a temporary file beside `path` and renames it over `path`, so a
/// failed write never leaves half a file. False when anything fails.
bool WriteFileAtomic(const std::string &path, std::string_view content);

} // namespace zarn
