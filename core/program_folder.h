#pragma once
// The program folder: a per-user data folder seeded from the shipped defaults.

#include <string>

namespace zarn {

/// $XDG_DATA_HOME/zarn, or ~/.local/share/zarn; created when missing.
std::string DefaultProgramFolder();

/// Copies every file of `defaults_dir` that `folder` lacks; never overwrites.
/// Returns false when the folder cannot be created.
bool SeedProgramFolder(const std::string &folder, const std::string &defaults_dir);

/// folder + "/" + name.
std::string ProgFile(const std::string &name);

} // namespace zarn
