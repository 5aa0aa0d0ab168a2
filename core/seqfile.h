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
/// of range: none. A fraction is rounded half to even ("2.5" is 2, "3.5" is 4).
std::optional<int> ReadInt16(std::string_view line);

/// The largest file the program reads (16 MiB): its own files are a few
/// kilobytes, so anything larger is not one of them.
inline constexpr long long kMaxProgramFileBytes = 16LL * 1024 * 1024;

/// The whole file, or none when it cannot be read: missing, not a regular
/// file (a folder, a pipe, a device such as /dev/zero), larger than
/// kMaxProgramFileBytes, or any read error. Never blocks on a pipe and never
/// throws.
std::optional<std::string> ReadWholeFile(const std::string &path);

/// True when `path` is a regular file of at most kMaxProgramFileBytes, the
/// files ReadWholeFile reads (for readers of their own, such as pictures).
bool IsProgramFile(const std::string &path);

/// The suffix of the temporary file an atomic save writes beside its target.
inline constexpr const char *kTemporarySuffix = ".new";

/// Writes `path` + kTemporarySuffix (reusing one a killed save left), flushes
/// it to disk, renames it over `path` and flushes the folder, so a failed
/// write or a power loss leaves the old file or the new one, never half a
/// file. Two saves of one file at once take turns. False when anything fails;
/// the temporary file is then removed.
bool WriteFileAtomic(const std::string &path, std::string_view content);

/// Removes the temporaries that saves killed before their rename left in
/// `folder` (files ending in kTemporarySuffix, and the ".tmp" and digits of
/// earlier versions). Called once at start-up, before anything is read.
void RemoveLeftoverTemporaries(const std::string &folder);

/// Removes the one temporary file `path` that a killed save left, unless a
/// save running now holds it; a link or anything else that is not a plain
/// file is no temporary of ours and stays. False only while a save holds it.
bool RemoveLeftoverTemporary(const std::string &path);

} // namespace zarn
