#pragma once
// The files the output editor saves for the user: written beside the user's
// file and renamed over it, like the program's own files, and a save killed
// half-way leaves nothing behind once the editor has cleaned up after it.

#include <string>
#include <string_view>

namespace zarn {

/// The program-folder file that names the temporary file of the editor's
/// save while that save runs.
inline constexpr const char *kEditorSaveNote = "EditorSave.txt";

/// Writes `content` to the user's file `path` through "<path>.new" (reused
/// when a killed save left one, never followed when it is a link), flushed
/// to disk and renamed over the file, so the file is always the old one or
/// the new one, whole. While it runs, the note in the program folder names
/// the temporary file. False when the file could not be written.
bool SaveUserFile(const std::string &path, std::string_view content);

/// Removes the temporary file that a killed save of the editor left beside
/// the user's file, as the note names it, and then the note. A temporary that
/// a save running now holds stays, and so does its note. Runs at start-up and
/// before each save.
void RemoveEditorLeftover();

} // namespace zarn
