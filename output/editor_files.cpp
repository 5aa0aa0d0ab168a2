#include "output/editor_files.h"

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "core/performance_state.h"
#include "core/program_folder.h"
#include "core/seqfile.h"

namespace zarn {

namespace {

/// The note's path; none before the program folder is known.
std::optional<std::string> NotePath() {
  if (State().ProgPath.empty())
    return std::nullopt;
  return ProgFile(kEditorSaveNote);
}

} // namespace

void RemoveEditorLeftover() {
  const std::optional<std::string> note = NotePath();
  if (!note)
    return;
  const std::optional<std::string> temporary = ReadWholeFile(*note);
  if (!temporary)
    return;
  const std::string_view suffix = kTemporarySuffix;
  // Only a name the editor's save gives its temporary file is removed.
  const bool ours = temporary->size() > suffix.size() && temporary->ends_with(suffix);
  if (ours && !RemoveLeftoverTemporary(*temporary))
    return; // a save running now holds it: its note stays
  ::unlink(note->c_str());
}

bool SaveUserFile(const std::string &path, std::string_view content) {
  RemoveEditorLeftover(); // the note names one temporary at a time
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  const std::optional<std::string> note = NotePath();
  const bool noted = note && !ec && WriteFileAtomic(*note, absolute.string() + kTemporarySuffix);
  const bool saved = WriteFileAtomic(path, content);
  if (noted)
    ::unlink(note->c_str());
  return saved;
}

} // namespace zarn
