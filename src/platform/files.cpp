// Reads and writes the laboratory's files, turning system errors into the failures the analyst sees.
#include "platform/files.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/failure.h"

namespace chemrep {
namespace {

std::pair<std::string, std::string> SplitPath(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string DirPrefix(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void WriteAllFd(int fd, std::string_view bytes, const char* action, const std::string& path) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, action, path);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// Opening with O_CREAT fails with ENOENT only when a directory on the way is missing: that is a
// path not found, not a missing file.
[[noreturn]] void ThrowCreateErrno(int err, const char* action, const std::string& path) {
  if (err == ENOENT) throw Failure{kPathNotFound, std::string(action) + " " + path + ": no such directory", path};
  ThrowErrno(err, action, path);
}

}  // namespace

std::string ResolveForRead(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0) return path;
  auto [dir, name] = SplitPath(path);
  if (name.empty()) return path;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return path;
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, name.c_str()) == 0) {
      found = DirPrefix(path) + e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found.empty() ? path : found;
}

bool CanRead(const std::string& path) {
  std::string real = ResolveForRead(path);
  int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{};
  bool regular = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  ::close(fd);
  return regular;
}

std::string ReadFileBytes(const std::string& path) {
  std::string real = ResolveForRead(path);
  int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, "open", path);
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      ThrowErrno(err, "read", path);
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  size_t eof = bytes.find('\x1a');
  if (eof != std::string_view::npos) bytes = bytes.substr(0, eof);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t nl = bytes.find('\n', start);
    size_t end = nl == std::string_view::npos ? bytes.size() : nl;
    size_t stop = end;
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    lines.emplace_back(bytes.substr(start, stop - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

std::vector<std::string> ReadTextLines(const std::string& path) { return SplitTextLines(ReadFileBytes(path)); }

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
  std::string temp = DirPrefix(path) + ".chemrep-" + std::to_string(::getpid()) + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) ThrowCreateErrno(errno, "create", path);
  try {
    WriteAllFd(fd, bytes, "write", path);
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno, "write", path);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    ThrowErrno(err, "write", path);
  }
  // Replace the file under the name it already has (a case-insensitive match counts).
  std::string target = ResolveForRead(path);
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    ThrowErrno(err, "rename", path);
  }
}

std::string WriteFileUnderFreeName(const std::string& dir, const std::string& stem, const std::string& extension,
                                   std::string_view bytes) {
  const std::string prefix = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  const std::string first = prefix + stem + extension;
  const std::string temp = prefix + ".chemrep-" + std::to_string(::getpid()) + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) ThrowCreateErrno(errno, "create", first);
  try {
    WriteAllFd(fd, bytes, "write", first);
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno, "write", first);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    ThrowErrno(err, "write", first);
  }
  for (int counter = 1;; ++counter) {
    const std::string name = counter == 1 ? first : prefix + stem + "-" + std::to_string(counter) + extension;
    // A hard link fails when the name exists, so a file that appears meanwhile is not replaced either.
    if (::link(temp.c_str(), name.c_str()) == 0) {
      ::unlink(temp.c_str());
      return name;
    }
    int err = errno;
    if (err == EEXIST) continue;
    if (err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK) {
      // A file system without hard links: the name was free a moment ago.
      if (::access(name.c_str(), F_OK) == 0) continue;
      if (::rename(temp.c_str(), name.c_str()) == 0) return name;
      err = errno;
    }
    ::unlink(temp.c_str());
    ThrowErrno(err, "create", name);
  }
}

void AppendToFile(const std::string& path, std::string_view bytes) {
  std::string real = ResolveForRead(path);
  int fd = ::open(real.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) ThrowCreateErrno(errno, "open", path);
  try {
    WriteAllFd(fd, bytes, "append", path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) ThrowErrno(errno, "append", path);
}

void AppendDurably(const std::string& path, std::string_view record) {
  const bool existed = ::access(path.c_str(), F_OK) == 0;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) ThrowCreateErrno(errno, "open", path);
  try {
    // Other programs appending to the same log wait while this record goes in, so where it starts is
    // known and a record cut short by a full disk can be taken back out whole.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st{};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ssize_t n;
    do n = ::write(fd, record.data(), record.size());
    while (n < 0 && errno == EINTR);
    if (n < 0 || static_cast<size_t>(n) != record.size()) {
      const int err = n < 0 ? errno : ENOSPC;
      if (n > 0 && regular && ::ftruncate(fd, st.st_size) != 0) {
        // The piece stays; the failure below still says the record was not written.
      }
      ThrowErrno(err, "append", path);
    }
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno, "sync", path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) ThrowErrno(errno, "append", path);
  if (!existed) {
    // A new file's name must reach the disk too.
    const std::string dir = SplitPath(path).first;
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      const int synced = ::fsync(dfd);
      const int err = errno;
      ::close(dfd);
      if (synced != 0 && err != EINVAL && err != EROFS) ThrowErrno(err, "sync", dir);
    }
  }
}

std::string WriteNewFile(const std::string& dir, const std::string& name, std::string_view bytes) {
  const std::string temp = dir + ".chemrep-" + std::to_string(::getpid()) + "-new.tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) ThrowCreateErrno(errno, "create", dir + name);
  try {
    WriteAllFd(fd, bytes, "write", dir + name);
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno, "write", dir + name);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    ThrowErrno(err, "write", dir + name);
  }
  const size_t dot = name.find_last_of('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string extension = stem.size() == name.size() ? std::string() : name.substr(dot);
  for (int n = 1; n < 10000; ++n) {
    const std::string target = dir + (n == 1 ? name : stem + "-" + std::to_string(n) + extension);
    // The rename happens only when the name is free, so an existing file is never replaced; where the
    // file system cannot rename that way, a hard link (made only to a free name) does the same.
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return target;
    if (errno == EEXIST) continue;
    if ((errno == EINVAL || errno == ENOSYS) && ::link(temp.c_str(), target.c_str()) == 0) {
      ::unlink(temp.c_str());
      return target;
    }
    if (errno == EEXIST) continue;
    const int err = errno;
    ::unlink(temp.c_str());
    ThrowErrno(err, "rename", target);
  }
  ::unlink(temp.c_str());
  throw Failure{kFileExists, "no free name for " + dir + name, dir + name};
}

void RemoveFile(const std::string& path) {
  std::string real = ResolveForRead(path);
  if (::unlink(real.c_str()) != 0 && errno != ENOENT) ThrowErrno(errno, "delete", path);
}

void RenameFile(const std::string& from, const std::string& to) {
  if (::rename(ResolveForRead(from).c_str(), ResolveForRead(to).c_str()) != 0) ThrowErrno(errno, "rename", from);
}

void RenameWithoutReplacing(const std::string& from, const std::string& to) {
  // A file of the new name, also one whose name differs only in case, is never replaced.
  if (ResolveForRead(to) != to || ::access(to.c_str(), F_OK) == 0)
    throw Failure(kFileExists, "rename " + from + ": " + to + " exists", to);
  const std::string source = ResolveForRead(from);
  // A hard link fails when the name exists, so a file that appears meanwhile is not replaced either.
  if (::link(source.c_str(), to.c_str()) == 0) {
    if (::unlink(source.c_str()) != 0) ThrowErrno(errno, "rename", from);
    return;
  }
  const int err = errno;
  if (err == EEXIST) throw Failure(kFileExists, "rename " + from + ": " + to + " exists", to);
  // A file system without hard links: the name was free a moment ago.
  if (err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK) {
    if (::rename(source.c_str(), to.c_str()) != 0) ThrowErrno(errno, "rename", from);
    return;
  }
  ThrowErrno(err, "rename", from);
}

long RecordCount(uint64_t length, size_t recordSize) {
  // Whole-number rounding as everywhere in the program: INT(x + 0.5), so an exact half counts up.
  return static_cast<long>((2 * length + recordSize) / (2 * recordSize));
}

RecordFile::RecordFile(const std::string& path, size_t recordSize, Mode mode) : path_(path), size_(recordSize) {
  switch (mode) {
    case Mode::ReadOnly:
      fd_ = ::open(ResolveForRead(path).c_str(), O_RDONLY | O_CLOEXEC);
      if (fd_ < 0 && errno != ENOENT) ThrowErrno(errno, "open", path);
      break;
    case Mode::ReadWrite:
      path_ = ResolveForRead(path);
      fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
      if (fd_ < 0) ThrowCreateErrno(errno, "open", path);
      break;
    case Mode::Create:
      path_ = ResolveForRead(path);
      fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd_ < 0) ThrowCreateErrno(errno, "create", path);
      break;
  }
}

RecordFile::~RecordFile() { Close(); }

void RecordFile::Sync() {
  if (fd_ >= 0 && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno, "write", path_);
}

void RecordFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

long RecordFile::Count() const {
  if (fd_ < 0) return 0;
  struct stat st{};
  if (::fstat(fd_, &st) != 0) ThrowErrno(errno, "stat", path_);
  return RecordCount(static_cast<uint64_t>(st.st_size), size_);
}

std::string RecordFile::Read(long k) const {
  std::string out(size_, ' ');
  if (fd_ < 0 || k < 1) return out;
  off_t offset = static_cast<off_t>(k - 1) * static_cast<off_t>(size_);
  size_t got = 0;
  while (got < size_) {
    ssize_t n = ::pread(fd_, out.data() + got, size_ - got, offset + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "read", path_);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  for (size_t i = got; i < size_; ++i) out[i] = ' ';
  return out;
}

void RecordFile::Write(long k, std::string_view data) {
  if (fd_ < 0) throw Failure{kBadFileMode, "write to a file opened for reading: " + path_};
  std::string record(data.substr(0, std::min(data.size(), size_)));
  record.resize(size_, ' ');
  off_t offset = static_cast<off_t>(k - 1) * static_cast<off_t>(size_);
  size_t done = 0;
  while (done < size_) {
    ssize_t n = ::pwrite(fd_, record.data() + done, size_ - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "write", path_);
    }
    done += static_cast<size_t>(n);
  }
}

}  // namespace chemrep
