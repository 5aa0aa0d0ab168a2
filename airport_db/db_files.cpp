#include "airport_db/db_files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/numbers.h"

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

// The folder of a path, for flushing a rename to disk.
std::string FolderOf(const std::string &path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

void SyncFolder(const std::string &path) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Writes and flushes `content` to `path`; errno tells a failure.
bool WriteSynced(const std::string &path, const std::string &content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    return false;
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      const int e = errno;
      ::close(fd);
      errno = e;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0)
    return false;
  return true;
}

bool Exists(const std::string &path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

FsError ReplaceFilesTogether(const std::vector<Replacement> &files) {
  std::vector<bool> had_old(files.size(), false), renamed(files.size(), false);
  int failure = 0;
  auto fail = [&failure] {
    failure = errno == 0 ? EIO : errno;
    return false;
  };
  auto run = [&]() -> bool {
    for (const Replacement &r : files)
      if (!WriteSynced(r.target + ".new", r.content))
        return fail();
    for (size_t i = 0; i < files.size(); ++i) {
      const std::string &t = files[i].target;
      ::unlink((t + ".old").c_str());
      if (Exists(t)) {
        if (::link(t.c_str(), (t + ".old").c_str()) != 0)
          return fail();
        had_old[i] = true;
      }
    }
    for (size_t i = 0; i < files.size(); ++i) {
      const std::string &t = files[i].target;
      if (::rename((t + ".new").c_str(), t.c_str()) != 0)
        return fail();
      renamed[i] = true;
    }
    return true;
  };
  const bool ok = run();
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string &t = files[i].target;
    if (!ok && renamed[i]) {
      if (had_old[i])
        ::rename((t + ".old").c_str(), t.c_str());
      else
        ::unlink(t.c_str());
    }
    ::unlink((t + ".new").c_str());
    ::unlink((t + ".old").c_str());
    SyncFolder(t);
  }
  return ok ? FsError::None : FromErrno(failure);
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
  return BoxNumber(packed);
}

} // namespace zarn
