/*
 * Converts between the array of texts and file content purely by position, with no keys or
 * version, so reordering the array changes the meaning of files already saved.
 */
#include "core/airport_file.h"

#include "core/seqfile.h"

namespace zarn {

std::string SerializeAirportFile(const AirportFileTexts &texts) {
  SeqWriter w;
  for (const std::string &t : texts)
    w.Text(OneLineText(t));
  return w.Content();
}

std::optional<AirportFileTexts> ParseAirportFile(std::string_view content) {
  const std::vector<std::string> lines = SplitLines(content);
  AirportFileTexts texts;
  if (lines.size() < texts.size())
    return std::nullopt;
  for (size_t i = 0; i < texts.size(); ++i)
    texts[i] = UnquoteText(lines[i]);
  return texts;
}

std::string WithDefaultExtension(const std::string &path) {
  if (path.empty())
    return path;
  const size_t slash = path.find_last_of('/');
  const size_t name = slash == std::string::npos ? 0 : slash + 1;
  // The last dot may belong to a folder: in "/a.b/kabc" it sits at 2, before the name at 5, so the
  // extension is still added.
  const size_t dot = path.find_last_of('.');
  // A dot that starts the name (".a3c", a hidden file) is not an extension.
  const bool has_ext = dot != std::string::npos && dot > name && dot + 1 < path.size();
  if (has_ext)
    return path;
  // "kabc." becomes "kabc.a3c", not "kabc..a3c".
  return path.back() == '.' ? path + "a3c" : path + ".a3c";
}

} // namespace zarn
