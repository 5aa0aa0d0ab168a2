/*
 * Picks the per-user data folder from the environment, copies in missing default files and builds
 * paths inside the folder State() holds.
 */
#include "core/program_folder.h"

#include <cstdlib>
#include <filesystem>

#include "core/performance_state.h"

namespace zarn {

namespace fs = std::filesystem;

std::string DefaultProgramFolder() {
  if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return (fs::path(xdg) / "zarn").string();
  const char *home = std::getenv("HOME");
  return (fs::path(home && *home ? home : ".") / ".local" / "share" / "zarn").string();
}

bool SeedProgramFolder(const std::string &folder, const std::string &defaults_dir) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The folder's presence decides, not the error from creating it.
  if (!fs::is_directory(folder, ec))
    return false;
  // A defaults folder that cannot be opened gives an empty loop, and failed copies are ignored, so
  // both still return true.
  for (const auto &entry : fs::directory_iterator(defaults_dir, ec)) {
    std::error_code kind;
    if (!entry.is_regular_file(kind))
      continue;
    const fs::path target = fs::path(folder) / entry.path().filename();
    if (!fs::exists(target, ec))
      fs::copy_file(entry.path(), target, ec);
  }
  return true;
}

std::string ProgFile(const std::string &name) { return State().ProgPath + "/" + name; }

} // namespace zarn
