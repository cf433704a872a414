// Reads and writes the laboratory's files, turning system errors into the failures the analyst sees.
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <thread>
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

// An append to a name that is a symbolic link would write wherever the link points, out of the lab:
// it is refused, saying so. (ELOOP is what opening a link without following it gives.)
[[noreturn]] void ThrowAppendErrno(int err, const std::string& path) {
  if (err != ELOOP) ThrowCreateErrno(err, "open", path);
  Failure refused{kPathFileAccess, "open " + path + ": a symbolic link, not followed", path};
  refused.lines = {"PATH/FILE access error", path, "is a link to another file: CHEMREP appends only",
                   "to a file itself. Nothing was added to it."};
  throw refused;
}

// Opens a file to read: under its exact name, else (when there is none) under the name that matches
// it ignoring case. -1 with errno set when it cannot be opened.
int OpenForRead(const std::string& path);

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

namespace {

int OpenForRead(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0 || errno != ENOENT) return fd;
  const std::string real = ResolveForRead(path);
  if (real == path) {
    errno = ENOENT;
    return -1;
  }
  return ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

bool CanRead(const std::string& path) {
  int fd = OpenForRead(path);
  if (fd < 0) return false;
  struct stat st{};
  bool regular = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  ::close(fd);
  return regular;
}

namespace {

// Reads an open file to its end into `out`, whatever it held, sized by the file's length up front (from
// `known` when the caller has it); the descriptor is closed. The bytes go straight into the string's
// own characters: only where it must grow beyond the length it had are new characters made (and
// filled) first, so a string used again for files of about one size costs no filling at all.
void ReadOpenFile(int fd, const std::string& path, std::string& out, const struct stat* known = nullptr) {
  struct stat st{};
  if (known) st = *known;
  // A plain file of known length is read in one call with a byte to spare: a read that returns less
  // than it asked for has met the end, and no second read is needed to find it.
  const bool sized = (known || ::fstat(fd, &st) == 0) && S_ISREG(st.st_mode) && st.st_size > 0;
  if (sized && out.size() < static_cast<size_t>(st.st_size) + 1) out.resize(static_cast<size_t>(st.st_size) + 1);
  if (!sized) out.clear();
  size_t length = 0;  // the bytes read, at the start of out
  char buf[65536];
  for (;;) {
    // Straight into the string while it has room, else through the buffer.
    const size_t room = out.size() - length;
    ssize_t n;
    if (room > 0) {
      n = ::read(fd, out.data() + length, room);
      if (n > 0) length += static_cast<size_t>(n);
    } else {
      n = ::read(fd, buf, sizeof buf);
      if (n > 0) {
        out.append(buf, static_cast<size_t>(n));
        length = out.size();
      }
    }
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      out.resize(length);
      ThrowErrno(err, "read", path);
    }
    if (n == 0 || (sized && room > 0 && static_cast<size_t>(n) < room)) break;
  }
  ::close(fd);
  out.resize(length);
}

}  // namespace

std::string ReadFileBytes(const std::string& path) {
  int fd = OpenForRead(path);
  if (fd < 0) ThrowErrno(errno, "open", path);
  std::string bytes;
  ReadOpenFile(fd, path, bytes);
  return bytes;
}

bool ReadFileBytesIfPresent(const std::string& path, std::string& bytes) {
  int fd = OpenForRead(path);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    ThrowErrno(errno, "open", path);
  }
  struct stat st{};
  const bool known = ::fstat(fd, &st) == 0;
  if (known && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  ReadOpenFile(fd, path, bytes, known ? &st : nullptr);
  return true;
}

std::optional<std::string> ReadFileBytesIfPresent(const std::string& path) {
  std::string bytes;
  if (!ReadFileBytesIfPresent(path, bytes)) return std::nullopt;
  return bytes;
}

std::vector<std::string> ReadTextLines(const std::string& path) { return SplitTextLines(ReadFileBytes(path)); }

namespace {

// Letters no one can foresee, for the name of a temporary file.
std::string UnforeseeableLetters() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char raw[10];
  if (::getrandom(raw, sizeof raw, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof raw)) {
    // No entropy yet (early boot): the time and the process still make the name unlikely to be met.
    const auto now = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (size_t i = 0; i < sizeof raw; ++i)
      raw[i] = static_cast<unsigned char>((now >> (i * 6)) ^ (static_cast<unsigned>(::getpid()) >> i));
  }
  std::string out;
  for (unsigned char c : raw) out += kLetters[c % (sizeof kLetters - 1)];
  return out;
}

// The temporary name beside a file: hidden, never a name the program reads as one of its files, and
// carrying the process that made it.
std::string TemporaryName(const std::string& path) {
  return DirPrefix(path) + "." + SplitPath(path).second + "." + std::to_string(::getpid()) + "." +
         UnforeseeableLetters() + ".tmp";
}

// The process that made a temporary file, from its name "." NAME "." PID "." LETTERS ".tmp" (0 for a
// name of another form). NAME is the file's own name, empty for every file of the directory.
long TemporaryOwner(const std::string& entry, const std::string& name) {
  constexpr size_t kLetters = 10;
  const std::string head = "." + name + (name.empty() ? "" : ".");
  if (entry.size() < head.size() + kLetters + 7 || entry.compare(0, head.size(), head) != 0 ||
      entry.compare(entry.size() - 4, 4, ".tmp") != 0)
    return 0;
  // From the end: ".tmp", the letters, a dot, the process number, a dot.
  const size_t lettersAt = entry.size() - 4 - kLetters;
  if (entry[lettersAt - 1] != '.') return 0;
  const size_t pidEnd = lettersAt - 1;
  size_t pidAt = pidEnd;
  while (pidAt > 0 && entry[pidAt - 1] >= '0' && entry[pidAt - 1] <= '9') --pidAt;
  if (pidAt == pidEnd || pidEnd - pidAt > 9 || pidAt < head.size() || entry[pidAt - 1] != '.') return 0;
  // With a name given, what stands between it and the number is nothing.
  if (!name.empty() && pidAt != head.size()) return 0;
  if (name.empty() && pidAt < 3) return 0;  // "." NAME "." with a NAME of at least one character
  return std::stol(entry.substr(pidAt, pidEnd - pidAt));
}

// Removes the temporary files in dir (of the file name, or of every file when name is empty) that
// processes which no longer run left behind.
void RemoveStaleTemporaryFiles(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const std::string prefix = dir == "." ? std::string() : dir.back() == '/' ? dir : dir + "/";
  std::vector<std::string> stale;
  while (dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    const long pid = TemporaryOwner(entry, name);
    if (pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
      stale.push_back(prefix + entry);
  }
  ::closedir(d);
  for (const std::string& temp : stale) ::unlink(temp.c_str());
}

// A kill in the moment between a temporary file getting its name and taking the file's place leaves it
// behind: the next save of that file removes the temporary files of processes that no longer run.
void RemoveStaleTemporaries(const std::string& path) {
  const auto [dir, name] = SplitPath(path);
  RemoveStaleTemporaryFiles(dir, name);
}

// Syncs a directory so that a rename in it survives a power cut.
void SyncDirectory(const std::string& path) {
  const std::string dir = SplitPath(path).first;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // a directory that cannot be opened for reading still has the file renamed
  const int rc = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  if (rc != 0 && err != EINVAL && err != EROFS) ThrowErrno(err, "sync", path);
}

// Writes the bytes, syncs them (unless the caller syncs later) and gives the file its permissions;
// throws a Failure (the fd stays open).
void FillTemporary(int fd, std::string_view bytes, const struct stat* old, const std::string& path, bool sync) {
  WriteAllFd(fd, bytes, "write", path);
  // The new file keeps the permissions of the one it replaces, but never set-user-ID or set-group-ID:
  // a file the program writes is data, never a program run with another's rights.
  if (old && ::fchmod(fd, old->st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID)) != 0)
    ThrowErrno(errno, "write", path);
  if (sync && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno, "write", path);
}

// Renames temp to target only when no file has that name, so an existing file is never replaced (where
// the file system cannot rename that way, a hard link, which also takes only a free name, and the
// temporary's removal do the same): true when moved, false when the name is taken. Any other failure
// removes temp and throws.
bool MoveToFreeName(const std::string& temp, const std::string& target) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno == EINVAL || errno == ENOSYS) {
    if (::link(temp.c_str(), target.c_str()) == 0) {
      ::unlink(temp.c_str());
      return true;
    }
    if (errno == EEXIST) return false;
  }
  const int err = errno;
  ::unlink(temp.c_str());
  ThrowErrno(err, "rename", target);
}

// Creates the new content under a fresh temporary name and returns that name. First as an unnamed
// file that gets its name only when it is complete (a kill while it is written leaves nothing), else
// as a named file created only when the name is free and never through a link.
std::string WriteTemporary(const std::string& path, std::string_view bytes, const struct stat* old, bool sync = true) {
  const std::string dir = SplitPath(path).first;
  int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
  if (fd >= 0) {
    try {
      FillTemporary(fd, bytes, old, path, sync);
    } catch (...) {
      ::close(fd);
      throw;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string temp = TemporaryName(path);
      // The descriptor itself where the process may (CAP_DAC_READ_SEARCH), else through /proc.
      if (::linkat(fd, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH) == 0 ||
          (errno != EEXIST && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0)) {
        const int rc = ::close(fd);
        if (rc != 0 && errno != EINTR) {
          const int err = errno;
          ::unlink(temp.c_str());
          ThrowErrno(err, "write", path);
        }
        return temp;
      }
      if (errno != EEXIST) break;
    }
    // No /proc to give the file a name: written again under a named temporary file.
    ::close(fd);
  } else if (errno == ENOENT || errno == ENOTDIR) {
    ThrowCreateErrno(errno, "create", path);
  }
  for (int attempt = 0;; ++attempt) {
    std::string temp = TemporaryName(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST && attempt < 100) continue;
      ThrowCreateErrno(errno, "create", path);
    }
    try {
      FillTemporary(fd, bytes, old, path, sync);
    } catch (...) {
      ::close(fd);
      ::unlink(temp.c_str());
      throw;
    }
    if (::close(fd) != 0 && errno != EINTR) {
      const int err = errno;
      ::unlink(temp.c_str());
      ThrowErrno(err, "write", path);
    }
    return temp;
  }
}

}  // namespace

std::string WriteFileUnderFreeName(const std::string& dir, const std::string& stem, const std::string& extension,
                                   std::string_view bytes, const NewFileOptions& options, int* number) {
  return WriteNewFile(dir.empty() || dir.back() == '/' ? dir : dir + "/", stem + extension, bytes, options, number);
}

void RemoveStaleTemporariesIn(const std::string& dir) { RemoveStaleTemporaryFiles(dir.empty() ? "." : dir, ""); }

void SyncFileSystemOf(const std::string& path) {
  const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) ThrowErrno(errno, "sync", path);
  const int rc = ::syncfs(fd);
  const int err = errno;
  ::close(fd);
  if (rc != 0) ThrowErrno(err, "sync", path);
}

void SyncDirectoryOf(const std::string& path) { SyncDirectory(path); }

std::string BootId() {
  std::optional<std::string> id;
  try {
    id = ReadFileBytesIfPresent("/proc/sys/kernel/random/boot_id");
  } catch (const Failure&) {
  }
  if (!id) return "";
  while (!id->empty() && (id->back() == '\n' || id->back() == ' ')) id->pop_back();
  return *id;
}

void WriteFileAtomic(const std::string& path, std::string_view bytes, SaveName name) {
  // The file that is there now, under whatever case its name has.
  const std::string existing = ResolveForRead(path);
  const std::string target = name == SaveName::Exact ? path : existing;
  // The permissions are those of the file itself: a link planted under its name lends none of its
  // target's.
  struct stat old{};
  const bool hasOld = ::lstat(existing.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  RemoveStaleTemporaries(path);
  const std::string temp = WriteTemporary(path, bytes, hasOld ? &old : nullptr);
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    ThrowErrno(err, "rename", path);
  }
  // A file created anew in upper case takes the place of the old one of another case.
  if (existing != target && ::unlink(existing.c_str()) != 0 && errno != ENOENT) ThrowErrno(errno, "delete", existing);
  SyncDirectory(target);
}

FileWrittenInPieces::FileWrittenInPieces(const std::string& path) : path_(path) {
  RemoveStaleTemporaries(path);
  for (int attempt = 0;; ++attempt) {
    temp_ = TemporaryName(path);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ >= 0) return;
    if (errno == EEXIST && attempt < 100) continue;
    ThrowCreateErrno(errno, "create", path);
  }
}

FileWrittenInPieces::~FileWrittenInPieces() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temp_.c_str());
}

void FileWrittenInPieces::Write(std::string_view bytes) { WriteAllFd(fd_, bytes, "write", path_); }

void FileWrittenInPieces::Commit() {
  const std::string existing = ResolveForRead(path_);
  struct stat old{};
  const bool hasOld = ::lstat(existing.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (hasOld && ::fchmod(fd_, old.st_mode & 0777) != 0) ThrowErrno(errno, "write", path_);
  if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno, "write", path_);
  const int closed = ::close(fd_);
  const int closeErr = errno;
  fd_ = -1;
  if (closed != 0 && closeErr != EINTR) {
    ::unlink(temp_.c_str());
    ThrowErrno(closeErr, "write", path_);
  }
  if (::rename(temp_.c_str(), existing.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp_.c_str());
    ThrowErrno(err, "rename", path_);
  }
  SyncDirectory(existing);
}

std::string FileWrittenInPieces::CommitAsNewFile() {
  if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno, "write", path_);
  const int closed = ::close(fd_);
  const int closeErr = errno;
  fd_ = -1;
  if (closed != 0 && closeErr != EINTR) {
    ::unlink(temp_.c_str());
    ThrowErrno(closeErr, "write", path_);
  }
  const std::string dir = DirPrefix(path_);
  const std::string name = SplitPath(path_).second;
  for (int n = 1; n <= 10000; ++n) {
    const std::string target = dir + NumberedName(name, n);
    if (MoveToFreeName(temp_, target)) {
      SyncDirectory(target);
      return target;
    }
  }
  ::unlink(temp_.c_str());
  throw Failure{kFileExists, "no free name for " + path_, path_};
}

void ReadFileInPieces(const std::string& path, size_t piece, const std::function<void(std::string_view)>& each) {
  const int fd = OpenForRead(path);
  if (fd < 0) ThrowErrno(errno, "open", path);
  std::string buffer(std::max<size_t>(piece, 1), '\0');
  try {
    for (;;) {
      const ssize_t n = ::read(fd, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ThrowErrno(errno, "read", path);
      if (n == 0) break;
      each(std::string_view(buffer.data(), static_cast<size_t>(n)));
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

namespace {

// Takes back bytes appended by a write that failed half-way, when nothing was appended after them.
void TakeBackAppend(int fd, off_t written) {
  if (written <= 0) return;
  struct stat st{};
  const off_t end = ::lseek(fd, 0, SEEK_CUR);
  // As far as it goes: the failure reported is the write's.
  if (end >= written && ::fstat(fd, &st) == 0 && st.st_size == end) {
    [[maybe_unused]] const int cut = ::ftruncate(fd, end - written);
  }
}

}  // namespace

namespace {

// True when the open file is still the one under the name (not renamed away or replaced meanwhile).
bool StillNamed(int fd, const std::string& path) {
  struct stat held{}, now{};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 && held.st_ino == now.st_ino &&
         held.st_dev == now.st_dev;
}

// Takes the exclusive lock of an open file, waiting for it; false on a file system without locks.
bool LockWhole(int fd) {
  int rc;
  do rc = ::flock(fd, LOCK_EX);
  while (rc != 0 && errno == EINTR);
  return rc == 0;
}

}  // namespace

FileEnd FileEndOf(const std::string& path) {
  struct stat st{};
  if (::stat(ResolveForRead(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<uint64_t>(st.st_size)};
}

bool TakeBackAppended(const std::string& path, const FileEnd& end, std::optional<uint64_t> appended) {
  const std::string real = ResolveForRead(path);
  const int fd = ::open(real.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  bool cut = false;
  struct stat st{};
  if (LockWhole(fd) && StillNamed(fd, real) && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    // A file that was not there then is the one made since.
    const bool same = end.inode == 0 || (static_cast<uint64_t>(st.st_dev) == end.device &&
                                         static_cast<uint64_t>(st.st_ino) == end.inode);
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    const bool longer = appended ? size == end.size + *appended : size > end.size;
    if (same && longer) cut = ::ftruncate(fd, static_cast<off_t>(end.size)) == 0;
  }
  ::close(fd);
  return cut;
}

AppendLock::AppendLock(const std::string& path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string real = ResolveForRead(path);
    const int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return;  // nothing there to hold
    if (!LockWhole(fd)) {
      ::close(fd);
      return;
    }
    if (StillNamed(fd, real)) {
      fd_ = fd;
      return;
    }
    ::close(fd);
  }
}

AppendLock::~AppendLock() {
  if (fd_ >= 0) ::close(fd_);
}

void AppendToFile(const std::string& path, std::string_view bytes) {
  std::string real;
  bool created = false;
  int fd = -1;
  for (int attempt = 0; attempt < 100; ++attempt) {
    real = ResolveForRead(path);
    created = false;
    fd = ::open(real.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
      fd = ::open(real.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
      created = fd >= 0;
      // Another copy created it a moment ago: append to that.
      if (fd < 0 && errno == EEXIST) fd = ::open(real.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) ThrowAppendErrno(errno, path);
    // A reader holding the file (the surrogate report between its read and its archiving) is waited
    // for; a file it renamed away meanwhile is not the one to append to.
    struct stat st{};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!regular || !LockWhole(fd) || StillNamed(fd, real)) break;
    ::close(fd);
    fd = -1;
  }
  if (fd < 0) ThrowErrno(EAGAIN, "append", path);
  // One write for the whole line: an O_APPEND write is placed at the end as one piece.
  ssize_t n = ::write(fd, bytes.data(), bytes.size());
  while (n < 0 && errno == EINTR) n = ::write(fd, bytes.data(), bytes.size());
  int err = n < 0 ? errno : 0;
  off_t written = n < 0 ? 0 : n;
  if (n >= 0 && static_cast<size_t>(n) < bytes.size()) {
    // Only a disk that is (nearly) full writes part of a line; the rest says why.
    const ssize_t rest = ::write(fd, bytes.data() + n, bytes.size() - static_cast<size_t>(n));
    if (rest == static_cast<ssize_t>(bytes.size() - static_cast<size_t>(n))) {
      written = static_cast<off_t>(bytes.size());
    } else {
      err = rest < 0 ? errno : ENOSPC;
      if (rest > 0) written += rest;
    }
  }
  if (err != 0) {
    TakeBackAppend(fd, written);
    struct stat st{};
    const bool empty = ::fstat(fd, &st) == 0 && st.st_size == 0;
    ::close(fd);
    // A file this append created holds nothing: it goes, so no empty hold file is left behind.
    if (created && empty) ::unlink(real.c_str());
    ThrowErrno(err, "append", path);
  }
  if (::close(fd) != 0 && errno != EINTR) ThrowErrno(errno, "append", path);
}

namespace {

// The end of a log open for reading: its last complete line (without its line end) and what follows
// the last line end (a record whose write never finished). Lines are read back at most a megabyte.
void ReadLogEnd(int fd, off_t size, LogEnd& end) {
  constexpr off_t kChunk = 4096, kFarthest = 1 << 20;
  std::string tail;  // the last bytes of the file, read backwards a chunk at a time
  off_t from = size;
  auto lineEnds = [&] { return std::count(tail.begin(), tail.end(), '\n'); };
  while (from > 0 && size - from < kFarthest) {
    const off_t start = std::max<off_t>(0, from - kChunk);
    std::string chunk(static_cast<size_t>(from - start), '\0');
    ssize_t n;
    do n = ::pread(fd, chunk.data(), chunk.size(), start);
    while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(chunk.size())) break;
    tail.insert(0, chunk);
    from = start;
    // Two line ends, or one and the file's start: the last complete line is all in.
    const auto ends = lineEnds();
    if (ends >= 2 || (ends == 1 && from == 0)) break;
  }
  const size_t last = tail.rfind('\n');
  if (last == std::string::npos) {
    if (from == 0) end.unfinished = tail;
    return;
  }
  end.unfinished = tail.substr(last + 1);
  const size_t before = last == 0 ? std::string::npos : tail.rfind('\n', last - 1);
  if (before == std::string::npos && from != 0) return;  // a line longer than is read back
  std::string line = tail.substr(before == std::string::npos ? 0 : before + 1,
                                 last - (before == std::string::npos ? 0 : before + 1));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  end.lastLine = std::move(line);
}

}  // namespace

void AppendDurably(const std::string& path, std::string_view record) {
  AppendDurably(path, [&](LogEnd&) { return std::string(record); });
}

void AppendDurably(const std::string& path, const std::function<std::string(LogEnd&)>& makeRecord,
                   LogSync sync) {
  const bool existed = ::access(path.c_str(), F_OK) == 0;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) ThrowAppendErrno(errno, path);
  try {
    // Other programs appending to the same log wait while this record goes in, so where it starts is
    // known and a record cut short by a full disk can be taken back out whole.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st{};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    LogEnd end;
    if (regular) ReadLogEnd(fd, st.st_size, end);
    const std::string made = makeRecord(end);
    if (regular && end.cutUnfinished && !end.unfinished.empty()) {
      st.st_size -= static_cast<off_t>(end.unfinished.size());
      if (::ftruncate(fd, st.st_size) != 0) ThrowErrno(errno, "append", path);
    }
    const std::string_view bytes = made;
    ssize_t n;
    do n = ::write(fd, bytes.data(), bytes.size());
    while (n < 0 && errno == EINTR);
    if (n < 0 || static_cast<size_t>(n) != bytes.size()) {
      const int err = n < 0 ? errno : ENOSPC;
      if (n > 0 && regular && ::ftruncate(fd, st.st_size) != 0) {
        // The piece stays; the failure below still says the record was not written.
      }
      ThrowErrno(err, "append", path);
    }
    if (sync == LogSync::Now && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno, "sync", path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) ThrowErrno(errno, "append", path);
  if (!existed && sync == LogSync::Now) {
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

std::string NumberedName(const std::string& name, int n) {
  if (n <= 1) return name;
  const size_t dot = name.find_last_of('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string extension = stem.size() == name.size() ? std::string() : name.substr(dot);
  return stem + "-" + std::to_string(n) + extension;
}

namespace {

enum class Placing { Placed, Taken, Impossible };

// Gives a new file (of identity `file`) the first free name from number on: place puts it under a name
// that is free when asked (Taken: someone took the name meanwhile, the next is tried; Impossible: this
// way cannot name it), drop throws the file away when naming fails. Nothing when place found it
// impossible.
std::optional<std::string> FirstFreeName(const std::string& dir, const std::string& name, const NewFileOptions& options,
                                         int* number, const FileEnd& file,
                                         const std::function<Placing(const std::string&)>& place,
                                         const std::function<void()>& drop) {
  const int first = number ? std::max(*number + 1, 1) : 1;
  for (int n = first; n < first + 10000; ++n) {
    const std::string target = dir + NumberedName(name, n);
    // The first name is tried straight away: it is free as a rule (the one after the last this run
    // took), and a taken one fails the try. After a name found taken, the names after it are looked
    // at first, so that those of a directory full of files are not told one by one.
    if (n > first && ::access(target.c_str(), F_OK) == 0) continue;
    if (options.naming) {
      try {
        options.naming(target, file);
      } catch (...) {
        drop();
        throw;
      }
    }
    const Placing placing = place(target);
    if (placing == Placing::Taken) continue;
    if (placing == Placing::Impossible) return std::nullopt;
    if (number) *number = n;
    return target;
  }
  drop();
  throw Failure{kFileExists, "no free name for " + dir + name, dir + name};
}

// The identity of an open file (nothing known when the system cannot tell: none is then claimed).
FileEnd IdentityOf(int fd, uint64_t size) {
  struct stat st{};
  if (::fstat(fd, &st) != 0) return {};
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), size};
}

// Links the complete unnamed file fd (O_TMPFILE) to a free name; closes fd whatever happens.
Placing LinkUnnamedFile(int fd, const std::string& target) {
  // The descriptor itself where the process may (CAP_DAC_READ_SEARCH), else through /proc.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(fd, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) != 0 &&
      (errno == EEXIST || ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) != 0)) {
    if (errno == EEXIST) return Placing::Taken;
    ::close(fd);
    return Placing::Impossible;
  }
  if (::close(fd) != 0 && errno != EINTR) {
    const int err = errno;
    ::unlink(target.c_str());
    ThrowErrno(err, "write", target);
  }
  return Placing::Placed;
}

}  // namespace

std::string WriteNewFile(const std::string& dir, const std::string& name, std::string_view bytes,
                         const NewFileOptions& options, int* number) {
  // The bytes go to an unnamed file that is linked to its free name when it is complete (one step, so
  // a kill leaves no half file and no temporary), else to a temporary file of an unforeseeable name
  // that is renamed.
  if (const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644); fd >= 0) {
    try {
      FillTemporary(fd, bytes, nullptr, dir + name, !options.syncLater);
    } catch (...) {
      ::close(fd);
      throw;
    }
    const FileEnd file = options.naming ? IdentityOf(fd, bytes.size()) : FileEnd{};
    if (std::optional<std::string> linked = FirstFreeName(
            dir, name, options, number, file,
            [fd](const std::string& target) { return LinkUnnamedFile(fd, target); }, [fd] { ::close(fd); }))
      return *linked;
  }
  const std::string temp = WriteTemporary(dir + name, bytes, nullptr, !options.syncLater);
  FileEnd file;
  if (struct stat st{}; options.naming && ::lstat(temp.c_str(), &st) == 0)
    file = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), bytes.size()};
  return *FirstFreeName(
      dir, name, options, number, file,
      [&temp](const std::string& target) { return MoveToFreeName(temp, target) ? Placing::Placed : Placing::Taken; },
      [&temp] { ::unlink(temp.c_str()); });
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

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RecordFile::Sync() {
  if (fd_ >= 0 && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno, "write", path_);
}

void RecordFile::Close() {
  if (fd_ < 0) return;
  const int rc = ::close(fd_);
  fd_ = -1;
  // EINTR leaves the descriptor closed on Linux: nothing was lost.
  if (rc != 0 && errno != EINTR) ThrowErrno(errno, "close", path_);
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

StagedRecordFile::StagedRecordFile(const std::string& path, size_t recordSize, Start start)
    : path_(path), size_(recordSize), start_(start) {
  // A file that could not be saved fails now, before the analyst types anything for it: a missing
  // directory, a write-protected disk or file.
  const std::string dir = SplitPath(path).first;
  struct stat st{};
  if (::stat(dir.c_str(), &st) != 0) ThrowCreateErrno(errno, "open", path);
  if (!S_ISDIR(st.st_mode)) ThrowErrno(ENOTDIR, "open", path);
  if (::access(dir.c_str(), W_OK) != 0) ThrowErrno(errno, "open", path);
  const std::string existing = ResolveForRead(path);
  if (::access(existing.c_str(), F_OK) == 0 && ::access(existing.c_str(), W_OK) != 0) ThrowErrno(errno, "open", path);
  if (start != Start::Existing) return;
  try {
    bytes_ = ReadFileBytes(path);
  } catch (const Failure& f) {
    if (f.number != kFileNotFound) throw;  // a file not there yet starts empty
  }
}

std::string StagedRecordFile::Read(long k) const {
  std::string out(size_, ' ');
  if (k < 1) return out;
  const size_t offset = static_cast<size_t>(k - 1) * size_;
  if (offset < bytes_.size()) out.replace(0, std::min(size_, bytes_.size() - offset), bytes_, offset, size_);
  return out;
}

void StagedRecordFile::Write(long k, std::string_view data) {
  if (k < 1) throw Failure{kBadFileMode, "record " + std::to_string(k) + " of " + path_};
  std::string record(data.substr(0, std::min(data.size(), size_)));
  record.resize(size_, ' ');
  const size_t offset = static_cast<size_t>(k - 1) * size_;
  if (bytes_.size() < offset + size_) bytes_.resize(offset + size_, '\0');
  bytes_.replace(offset, size_, record);
}

void StagedRecordFile::Commit() {
  WriteFileAtomic(path_, bytes_, start_ == Start::Empty ? SaveName::Exact : SaveName::Existing);
}

FileUpdateLock::FileUpdateLock(const std::string& path, int waitMilliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  for (;;) {
    const std::string real = ResolveForRead(path);
    const int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    // Nothing to hold: a file not there yet, or one the reading that follows will report.
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // Held, but perhaps on a file that another copy has just replaced: then hold the new one.
      struct stat held{}, now{};
      if (::fstat(fd, &held) == 0 && ::stat(real.c_str(), &now) == 0 && held.st_ino == now.st_ino &&
          held.st_dev == now.st_dev) {
        fd_ = fd;
        return;
      }
      ::close(fd);
      continue;
    }
    const int err = errno;
    ::close(fd);
    if (err != EWOULDBLOCK) return;  // a file system without locks
    if (std::chrono::steady_clock::now() >= deadline) {
      const std::string name = SplitPath(path).second;
      Failure busy(kFileAlreadyOpen, "locked by another copy: " + path, path);
      busy.lines = {name + " is being changed by another copy of CHEMREP.", "Try again when it is done."};
      throw busy;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

FileUpdateLock::~FileUpdateLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace chemrep

namespace chemrep {

KeptAppendFile::KeptAppendFile(std::string path, bool readable) : path_(std::move(path)), readable_(readable) {}

KeptAppendFile::~KeptAppendFile() { Drop(); }

void KeptAppendFile::Drop() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  locked_ = false;
  heldSize_.reset();
  knownSize_.reset();
}

void KeptAppendFile::Open() {
  real_ = ResolveForRead(path_);
  const int access = (readable_ ? O_RDWR : O_WRONLY) | O_APPEND | O_NOFOLLOW | O_CLOEXEC;
  created_ = false;
  fd_ = ::open(real_.c_str(), access);
  if (fd_ < 0 && errno == ENOENT) {
    fd_ = ::open(real_.c_str(), access | O_CREAT | O_EXCL, 0644);
    created_ = fd_ >= 0;
    // Another copy created it a moment ago: append to that.
    if (fd_ < 0 && errno == EEXIST) fd_ = ::open(real_.c_str(), access);
  }
  if (fd_ < 0) ThrowAppendErrno(errno, path_);
  struct stat st{};
  if (::fstat(fd_, &st) != 0) {
    const int err = errno;
    Drop();
    ThrowErrno(err, "append", path_);
  }
  regular_ = S_ISREG(st.st_mode);
  device_ = static_cast<uint64_t>(st.st_dev);
  inode_ = static_cast<uint64_t>(st.st_ino);
}

FileEnd KeptAppendFile::Lock() {
  // The lock kept since the last append: the file is still ours and ends where that append left it.
  if (locked_ && heldSize_) return {device_, inode_, *heldSize_};
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (fd_ < 0) Open();
    // A device or a file system without locks is written as it is, as AppendToFile writes it.
    if (!regular_) return {};
    if (!LockWhole(fd_)) {
      struct stat st{};
      if (::fstat(fd_, &st) != 0) break;
      return {device_, inode_, static_cast<uint64_t>(st.st_size)};
    }
    locked_ = true;
    // One look at the name: the file under it, and (being ours) where it ends.
    struct stat now{};
    if (::lstat(real_.c_str(), &now) == 0 && static_cast<uint64_t>(now.st_dev) == device_ &&
        static_cast<uint64_t>(now.st_ino) == inode_)
      return {device_, inode_, static_cast<uint64_t>(now.st_size)};
    // Renamed away or replaced while we waited: the file now under the name is the one.
    Drop();
  }
  Drop();
  ThrowErrno(EAGAIN, "append", path_);
}

void KeptAppendFile::Unlock() {
  if (locked_) ::flock(fd_, LOCK_UN);
  locked_ = false;
  heldSize_.reset();
}

void KeptAppendFile::Release() { Unlock(); }

void KeptAppendFile::Appended(const FileEnd& end, size_t length) {
  if (keepLock_ && locked_ && regular_)
    heldSize_ = end.size + length;
  else
    Unlock();
}

void KeptAppendFile::WriteLocked(std::string_view bytes, const FileEnd& end) {
  ssize_t n;
  do n = ::write(fd_, bytes.data(), bytes.size());
  while (n < 0 && errno == EINTR);
  int err = n < 0 ? errno : 0;
  if (n >= 0 && static_cast<size_t>(n) < bytes.size()) {
    // Only a disk that is (nearly) full writes part of it; the rest says why.
    ssize_t rest;
    do rest = ::write(fd_, bytes.data() + n, bytes.size() - static_cast<size_t>(n));
    while (rest < 0 && errno == EINTR);
    if (rest != static_cast<ssize_t>(bytes.size() - static_cast<size_t>(n))) err = rest < 0 ? errno : ENOSPC;
  }
  if (err == 0) {
    created_ = false;
    return;
  }
  // What went in of it goes again (the lock keeps every other appender out), and a file this run
  // created holds nothing: it goes, so no empty hold file is left behind.
  if (regular_ && n > 0) {
    [[maybe_unused]] const int cut = ::ftruncate(fd_, static_cast<off_t>(end.size));
  }
  if (created_ && end.size == 0) ::unlink(real_.c_str());
  Unlock();
  Drop();
  ThrowErrno(err, "append", path_);
}

void KeptAppendFile::Append(std::string_view bytes, const std::function<void(const FileEnd&)>& before) {
  const FileEnd end = Lock();
  try {
    if (before) before(end);
    WriteLocked(bytes, end);
  } catch (...) {
    Unlock();
    throw;
  }
  knownSize_.reset();
  Appended(end, bytes.size());
}

void KeptAppendFile::AppendLog(const std::function<std::string(LogEnd&)>& makeRecord) {
  FileEnd end = Lock();
  size_t written = 0;
  try {
    LogEnd log;
    if (regular_) {
      if (knownSize_ && *knownSize_ == end.size)
        log.lastLine = lastLine_;
      else
        ReadLogEnd(fd_, static_cast<off_t>(end.size), log);
    }
    const std::string made = makeRecord(log);
    if (regular_ && log.cutUnfinished && !log.unfinished.empty()) {
      end.size -= log.unfinished.size();
      if (::ftruncate(fd_, static_cast<off_t>(end.size)) != 0) ThrowErrno(errno, "append", path_);
    }
    knownSize_.reset();
    WriteLocked(made, end);
    written = made.size();
    // The log's new end, for the next record: its length and the last line of this one.
    if (regular_ && made.size() >= 2 && made.back() == '\n') {
      std::string_view text(made);
      text.remove_suffix(1);
      if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
      const size_t start = text.rfind('\n');
      if (start != std::string_view::npos || log.unfinished.empty() || log.cutUnfinished) {
        lastLine_ = std::string(start == std::string_view::npos ? text : text.substr(start + 1));
        if (!lastLine_.empty() && lastLine_.back() == '\r') lastLine_.pop_back();
        knownSize_ = end.size + made.size();
      }
    }
  } catch (...) {
    Unlock();
    throw;
  }
  Appended(end, written);
}

}  // namespace chemrep
