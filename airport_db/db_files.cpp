#include "airport_db/db_files.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/numbers.h"
#include "core/seqfile.h"

namespace zarn {
namespace {

FsError FromErrno(int e) {
  switch (e) {
  case 0:
    return FsError::None;
  case ENOENT:
    return FsError::NotFound;
  case EIO:
  case ENOSPC:
  case ENXIO:
  case ENODEV:
  case ENOMEDIUM:
    return FsError::DeviceIo;
  case EACCES:
  case EPERM:
  case EROFS:
  case EISDIR:
  case ENOTDIR:
  case ETXTBSY:
    return FsError::Access;
  default:
    return FsError::Other;
  }
}

/// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd;
  explicit Fd(int f = -1) : fd(f) {}
  Fd(const Fd &) = delete;
  Fd &operator=(const Fd &) = delete;
  ~Fd() {
    if (fd >= 0)
      ::close(fd);
  }
};

void Step(const StepDone &step_done) {
  if (step_done)
    step_done();
}

bool IsKind(const std::string &path, mode_t kind) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

/// Removes whatever stands at `path` (a file or a link, never what a link
/// points to); true when nothing is left there, else errno tells why.
bool RemoveName(const std::string &path, const StepDone &step_done) {
  if (::unlink(path.c_str()) == 0) {
    Step(step_done);
    return true;
  }
  return errno == ENOENT;
}

bool WriteAll(int fd, const std::string &content) {
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      if (n == 0)
        errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

/// Creates `path` afresh (whatever stood there removed first, then created
/// exclusively, so a link planted at the name never receives the content),
/// writes `content` and flushes it to disk. `held` keeps it open and locked
/// until the replacement ends, so the start-up clean-up of another instance
/// leaves it alone. False on failure, errno telling why.
bool WriteFresh(const std::string &path, const std::string &content, Fd &held,
                const StepDone &step_done) {
  if (!RemoveName(path, step_done))
    return false;
  held.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (held.fd < 0)
    return false;
  Step(step_done);
  if (::flock(held.fd, LOCK_EX) != 0 || !WriteAll(held.fd, content))
    return false;
  Step(step_done);
  return ::fsync(held.fd) == 0;
}

/// One replacement: the program folder (open, locked) and the names it uses.
struct DbReplacement {
  explicit DbReplacement(const std::string &prog_path)
      : target{prog_path + "/" + kAirportDbFile, prog_path + "/" + kRunwayDbFile,
               prog_path + "/" + kStampFile},
        commit(target[2] + ".commit") {}
  std::string Temporary(int i) const { return target[i] + kTemporarySuffix; }
  /// The renames and removals reach the disk; false, errno set, when not.
  bool Sync() const { return ::fsync(folder.fd) == 0; }

  Fd folder;
  std::string target[3]; ///< airport file, runway file, stamp: the order of the renames
  std::string commit;    ///< the new stamp, whole on disk: the new files count as installed
};

/// After the commit: renames the new database files into place, then the
/// stamp. Each step can be repeated, so a kill here is finished by the next
/// start. False when a rename fails; the commit mark then stays for the next
/// start to try again.
bool RollForward(const DbReplacement &f, const StepDone &step_done) {
  for (int i = 0; i < 2; ++i) {
    // One renamed before a kill is no longer there.
    if (!IsKind(f.Temporary(i), S_IFREG))
      continue;
    if (::rename(f.Temporary(i).c_str(), f.target[i].c_str()) != 0)
      return false;
    Step(step_done);
  }
  if (::rename(f.commit.c_str(), f.target[2].c_str()) != 0)
    return false;
  Step(step_done);
  return f.Sync();
}

/// Before the commit: removes what the replacement wrote; the installed
/// files were never touched.
bool RollBack(const DbReplacement &f, const StepDone &step_done) {
  int failure = 0;
  for (int i = 0; i < 3; ++i)
    if (!RemoveName(f.Temporary(i), step_done) && failure == 0)
      failure = errno;
  errno = failure;
  return f.Sync() && failure == 0;
}

/// Brings an interrupted replacement to its end or back to its start, and
/// removes the ".old" copies that earlier versions could leave. False, errno
/// telling why, when the folder could not be settled.
bool Settle(const DbReplacement &f, const StepDone &step_done) {
  const bool settled = IsKind(f.commit, S_IFREG)
                           ? RollForward(f, step_done)
                           : RemoveName(f.commit, step_done) && RollBack(f, step_done);
  const int e = errno;
  for (const std::string &t : f.target)
    RemoveName(t + ".old", step_done);
  errno = e;
  return settled;
}

/// Opens and locks the program folder against a replacement by another
/// instance of the program; false, errno set, when that fails.
bool LockFolder(const std::string &prog_path, DbReplacement &f, bool wait) {
  f.folder.fd = ::open(prog_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return f.folder.fd >= 0 && ::flock(f.folder.fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB) == 0;
}

FsError Failure() { return FromErrno(errno == 0 ? EIO : errno); }

} // namespace

FsError ReplaceDatabase(const std::string &prog_path, const DatabaseEdition &edition,
                        const StepDone &step_done) {
  DbReplacement f(prog_path);
  // An old commit mark must never commit the files written now.
  if (!LockFolder(prog_path, f, true) || !Settle(f, step_done))
    return Failure();
  const std::string *contents[3] = {&edition.airports, &edition.runways, &edition.stamp};
  Fd held[3];
  bool ready = true;
  for (int i = 0; i < 3 && ready; ++i)
    ready = WriteFresh(f.Temporary(i), *contents[i], held[i], step_done);
  // A folder in a file's place would stop a rename after the commit.
  for (int i = 0; i < 3 && ready; ++i)
    if (IsKind(f.target[i], S_IFDIR)) {
      errno = EISDIR;
      ready = false;
    }
  // The temporaries are on disk before the mark that says they are whole.
  if (!ready || !f.Sync() || ::rename(f.Temporary(2).c_str(), f.commit.c_str()) != 0) {
    const int e = errno;
    RollBack(f, step_done);
    errno = e;
    return Failure();
  }
  Step(step_done);
  return f.Sync() && RollForward(f, step_done) ? FsError::None : Failure();
}

void RecoverDatabaseFiles(const std::string &prog_path, const StepDone &step_done) {
  DbReplacement f(prog_path);
  // Locked: another instance is replacing the files right now.
  if (LockFolder(prog_path, f, false))
    Settle(f, step_done);
}

bool ReadFileBytes(const std::string &path, std::string &out, FsError &error) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = FromErrno(errno);
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = S_ISDIR(st.st_mode) ? FsError::Access : FsError::Other;
    return false;
  }
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0)
      break;
    if (n < 0) {
      if (errno == EINTR)
        continue;
      error = FromErrno(errno);
      ::close(fd);
      return false;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  error = FsError::None;
  return true;
}

std::string FirstValue(std::string_view content) {
  size_t i = 0;
  while (i < content.size() && (content[i] == ' ' || content[i] == '\t'))
    ++i;
  if (i < content.size() && content[i] == '"') {
    const size_t end = content.find('"', i + 1);
    return std::string(content.substr(i + 1, end == std::string_view::npos ? end : end - i - 1));
  }
  const size_t end = content.find_first_of(",\r\n", i);
  std::string v(content.substr(i, end == std::string_view::npos ? end : end - i));
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
    v.pop_back();
  return v;
}

double StampNumber(std::string_view text) {
  std::string packed;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n')
      packed += c;
  // Past the range of a double a stamp would read as infinite and stay newer
  // than every later one: it is no number.
  const double v = BoxNumber(packed);
  return std::isfinite(v) ? v : 0;
}

} // namespace zarn
