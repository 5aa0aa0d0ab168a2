#pragma once
// Small database files written from plain lines into a folder of the test's
// own, stored as the program stores them.

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "airport_db/db_files.h"
#include "airport_db/db_format.h"

namespace zarn::testing {

class DbFolder {
public:
  explicit DbFolder(const std::string &name)
      : dir_(std::filesystem::temp_directory_path() /
             ("zarn_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~DbFolder() { std::filesystem::remove_all(dir_); }
  DbFolder(const DbFolder &) = delete;
  DbFolder &operator=(const DbFolder &) = delete;

  std::string Path(const std::string &file) const { return (dir_ / file).string(); }
  const std::filesystem::path &Dir() const { return dir_; }

  /// Writes `content` as it is.
  void WriteRaw(const std::string &file, const std::string &content) const {
    WriteAt(Path(file), content);
  }
  static void WriteAt(const std::string &path, const std::string &content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  /// Writes the plain lines shifted, CR LF after each.
  void WriteStored(const std::string &file, const std::vector<std::string> &plain) const {
    std::string content;
    for (const std::string &l : plain)
      content += StoreLine(l);
    WriteRaw(file, content);
  }

private:
  std::filesystem::path dir_;
};

/// The whole file; empty when it cannot be read.
inline std::string Read(const std::string &path) {
  std::string s;
  FsError e;
  ReadFileBytes(path, s, e);
  return s;
}

/// An airport line of 23 fields: key, identifier, name, elevation, variation
/// as given, every other field a readable filler.
inline std::string AirportLine(const std::string &key, const std::string &ident,
                               const std::string &extra18 = "", const std::string &name = "Field") {
  return "t," + key + "," + ident + ",02/16/2026,CO,US,City," + name +
         ",39-13-23.53N,141203.53N,106-52-08.41W,384728.41W,7820,8E,2026,,," + extra18 + ",,,,,,";
}

/// A runway line of 26 fields.
inline std::string RunwayLine(const std::string &key, const std::string &length,
                              const std::string &base, const std::string &recip) {
  return key + "," + length + ",100,ASPH," + base + ",160,7680,,,,," + recip +
         ",340,7820,,,,,,,,,,,,,";
}

} // namespace zarn::testing
