#include "core/seqfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>

#include "core/numbers.h"

namespace zarn {

void SeqWriter::Text(std::string_view s) {
  out_ += '"';
  out_ += s;
  out_ += "\"\r\n";
}
void SeqWriter::Bool(bool b) { out_ += b ? "#TRUE#\r\n" : "#FALSE#\r\n"; }
void SeqWriter::Int(long v) { out_ += std::to_string(v) + "\r\n"; }
void SeqWriter::Real(double v) { out_ += NumberText(v) + "\r\n"; }
void SeqWriter::Empty() { out_ += "\r\n"; }

std::string OneLineText(std::string_view s) {
  std::string out(s);
  for (char &c : out)
    if (c == '\r' || c == '\n')
      c = ' ';
  return out;
}

std::vector<std::string> SplitLines(std::string_view content) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < content.size()) {
    size_t nl = content.find('\n', start);
    size_t end = nl == std::string_view::npos ? content.size() : nl;
    size_t stop = end;
    if (stop > start && content[stop - 1] == '\r')
      --stop;
    lines.emplace_back(content.substr(start, stop - start));
    if (nl == std::string_view::npos)
      break;
    start = nl + 1;
  }
  return lines;
}

std::string UnquoteText(std::string_view line) {
  if (!line.empty() && line.front() == '"')
    line.remove_prefix(1);
  if (!line.empty() && line.back() == '"')
    line.remove_suffix(1);
  return std::string(line);
}

std::optional<bool> ReadBool(std::string_view line) {
  if (line == "#TRUE#" || line == "True" || line == "TRUE")
    return true;
  if (line == "#FALSE#" || line == "False" || line == "FALSE")
    return false;
  return std::nullopt;
}

std::optional<int> ReadInt16(std::string_view line) {
  while (!line.empty() && line.front() == ' ')
    line.remove_prefix(1);
  while (!line.empty() && line.back() == ' ')
    line.remove_suffix(1);
  if (line.empty())
    return 0;
  size_t i = 0;
  if (line[0] == '-' || line[0] == '+')
    ++i;
  bool digits = false, point = false;
  for (; i < line.size(); ++i) {
    if (line[i] >= '0' && line[i] <= '9')
      digits = true;
    else if (line[i] == '.' && !point)
      point = true;
    else
      return std::nullopt;
  }
  if (!digits)
    return std::nullopt;
  const double v = std::nearbyint(BoxNumber(line)); // half to even
  if (v < -32768 || v > 32767)
    return std::nullopt;
  return static_cast<int>(v);
}

namespace {

bool FitsAsProgramFile(const struct stat &st) {
  return S_ISREG(st.st_mode) && st.st_size <= kMaxProgramFileBytes;
}

/// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd &) = delete;
  Fd &operator=(const Fd &) = delete;
  ~Fd() {
    if (fd >= 0)
      ::close(fd);
  }
};

bool WriteAll(int fd, std::string_view content) {
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

/// Opens the temporary file locked for this save alone: a second save of the
/// same file waits, then opens the name afresh if the first one renamed the
/// file it waited on (that file is the live one now). Anything but a plain
/// file at the name (a link, a pipe) is removed, never written through.
int OpenLockedTemporary(const std::string &tmp) {
  for (int attempt = 0; attempt < 100; ++attempt) { // more saves at once than ever happen
    // O_NONBLOCK: a pipe left at the name fails instead of waiting for a
    // reader; O_NOFOLLOW: a link never sends the content elsewhere.
    const int fd =
        ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    struct stat held = {};
    if (fd < 0 || ::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
      const bool not_plain = fd >= 0 || errno == ELOOP || errno == ENXIO;
      if (fd >= 0)
        ::close(fd);
      if (not_plain && ::unlink(tmp.c_str()) == 0) // the link itself, not what it names
        continue;
      return -1;
    }
    struct stat named = {};
    if (::flock(fd, LOCK_EX) != 0) {
      ::close(fd);
      return -1;
    }
    if (::stat(tmp.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino)
      return fd;
    ::close(fd); // renamed meanwhile: open the name again
  }
  return -1;
}

bool SyncFolderOf(const std::string &path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.fd >= 0 && ::fsync(dir.fd) == 0;
}

bool IsLeftoverTemporary(const std::string &name) {
  const std::string suffix = kTemporarySuffix;
  if (name.size() > suffix.size() &&
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    return true;
  const size_t tmp = name.rfind(".tmp");
  return tmp != std::string::npos && tmp > 0 && tmp + 4 < name.size() &&
         name.find_first_not_of("0123456789", tmp + 4) == std::string::npos;
}

} // namespace

bool IsProgramFile(const std::string &path) {
  struct stat st = {};
  return ::stat(path.c_str(), &st) == 0 && FitsAsProgramFile(st);
}

std::optional<std::string> ReadWholeFile(const std::string &path) {
  try {
    // O_NONBLOCK: opening a pipe never waits for a writer.
    Fd in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st = {};
    if (in.fd < 0 || ::fstat(in.fd, &st) != 0 || !FitsAsProgramFile(st))
      return std::nullopt;
    std::string data;
    data.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    // Reads to the end, one byte past the size seen: a file that grows past
    // the limit while it is read is refused too.
    for (;;) {
      if (got == data.size()) {
        if (data.size() > static_cast<size_t>(kMaxProgramFileBytes))
          return std::nullopt;
        data.resize(std::min(data.size() * 2, static_cast<size_t>(kMaxProgramFileBytes) + 1));
      }
      const ssize_t n = ::read(in.fd, data.data() + got, data.size() - got);
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0)
        return std::nullopt;
      if (n == 0)
        break;
      got += static_cast<size_t>(n);
    }
    if (got > static_cast<size_t>(kMaxProgramFileBytes))
      return std::nullopt;
    data.resize(got);
    return data;
  } catch (...) { // out of memory: unreadable like any other failure
    return std::nullopt;
  }
}

bool WriteFileAtomic(const std::string &path, std::string_view content) {
  const std::string tmp = path + kTemporarySuffix;
  Fd out(OpenLockedTemporary(tmp));
  if (out.fd < 0)
    return false;
  const bool written = ::ftruncate(out.fd, 0) == 0 && WriteAll(out.fd, content) &&
                       ::fsync(out.fd) == 0 && ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!written) {
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename is on disk only once the folder is: until then a power loss
  // may bring back the old file, never an empty one.
  (void)SyncFolderOf(path); // the new file is in place whether or not this succeeds
  return true;
}

void RemoveLeftoverTemporaries(const std::string &folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code kind;
    if (it->is_regular_file(kind) && IsLeftoverTemporary(it->path().filename().string()))
      (void)RemoveLeftoverTemporary(it->path().string());
  }
}

bool RemoveLeftoverTemporary(const std::string &path) {
  Fd held(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st = {};
  if (held.fd < 0 || ::fstat(held.fd, &st) != 0 || !S_ISREG(st.st_mode))
    return true; // gone, or not a file of ours
  // One a save of another instance holds right now is not left over.
  if (::flock(held.fd, LOCK_EX | LOCK_NB) != 0)
    return false;
  ::unlink(path.c_str());
  return true;
}

} // namespace zarn
