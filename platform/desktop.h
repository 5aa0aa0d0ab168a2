#pragma once
// Services of the desktop: the clipboard and the description of a file's type.

#include <optional>
#include <string>

namespace zarn::platform {

void ClipboardClear();
void ClipboardSetText(const std::string &s);
std::string ClipboardText();

/// The desktop's name for the kind of the file ("plain text document");
/// none when there is no such file.
std::optional<std::string> FileTypeDescription(const std::string &path);

} // namespace zarn::platform
