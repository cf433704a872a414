// Sends report bytes to the laboratory's printer: a file, a device, or a print command's input.
#include "platform/printer.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <spawn.h>
#include <thread>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/failure.h"

extern char** environ;

namespace chemrep {
namespace {

constexpr size_t kBufferSize = 8192;

// A printer that cannot take the bytes: a full disk says so, anything else is a device that is not ready.
// The failure names the device (the printer file or the print command) for the analyst's message.
[[noreturn]] void PrinterFailure(int err, const std::string& what, const std::string& device) {
  int16_t number = (err == ENOSPC || err == EDQUOT || err == EFBIG) ? kDiskFull : kDeviceTimeout;
  throw Failure{number, what + ": " + std::strerror(err), device};
}

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Writes everything, `first` and then `second` (in one call when the destination takes them whole); a
// destination that takes nothing for timeout milliseconds (a device off line, a FIFO whose reader
// stopped reading) is a device timeout. timeout < 0 waits as long as it takes. `written` counts the
// bytes that went out, also when it fails.
void WriteAll(int fd, std::string_view first, std::string_view second, const std::string& what,
              const std::string& device, int timeout, size_t& written) {
  while (!first.empty() || !second.empty()) {
    if (first.empty()) std::swap(first, second);
    ssize_t n;
    if (second.empty()) {
      n = ::write(fd, first.data(), first.size());
    } else {
      iovec parts[2] = {{const_cast<char*>(first.data()), first.size()},
                        {const_cast<char*>(second.data()), second.size()}};
      n = ::writev(fd, parts, 2);
    }
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd ready{fd, POLLOUT, 0};
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout);
        int rc;
        do {
          rc = ::poll(&ready, 1, timeout < 0 ? -1 : MillisecondsLeft(deadline));
        } while (rc < 0 && errno == EINTR);
        if (rc == 0) throw Failure{kDeviceTimeout, what + ": takes no bytes", device};
        continue;
      }
      PrinterFailure(errno, what, device);
    }
    const size_t went = static_cast<size_t>(n);
    written += went;
    const size_t ofFirst = std::min(went, first.size());
    first.remove_prefix(ofFirst);
    second.remove_prefix(went - ofFirst);
  }
}

void WriteAll(int fd, std::string_view bytes, const std::string& what, const std::string& device, int timeout,
              size_t& written) {
  WriteAll(fd, bytes, {}, what, device, timeout, written);
}

void SleepMilliseconds(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

FilePrinter::~FilePrinter() {
  // Normally every job has ended and nothing is left; bytes that still cannot be sent are not
  // dropped without a word.
  try {
    FlushBuffer();
  } catch (const Failure& f) {
    std::cerr << "chemrep: the last printed bytes were not sent (failure " << f.number << ": " << f.detail << ")\n";
  }
  if (fd_ >= 0 && ::close(fd_) != 0 && errno != EINTR)
    std::cerr << "chemrep: printer " << path_ << ": " << std::strerror(errno) << "\n";
  fd_ = -1;
}

void FilePrinter::Open() {
  // Opened without waiting, so that neither a FIFO without a reader nor a device that waits for a
  // line signal can hold the program in open(): a reader has until the timeout to come.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_);
  for (;;) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd_ >= 0) {
      // Where the job starts in a printer file, so that a job the disk could not take whole is taken back.
      struct stat st{};
      regular_ = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
      jobStart_ = regular_ ? st.st_size : 0;
      jobWritten_ = 0;
      device_ = static_cast<uint64_t>(st.st_dev);
      inode_ = static_cast<uint64_t>(st.st_ino);
      fresh_ = true;
      return;
    }
    const int err = errno;
    if (err == EINTR) continue;
    if (err == ENXIO && MillisecondsLeft(deadline) > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min(50, MillisecondsLeft(deadline))));
      continue;
    }
    buffer_.clear();
    PrinterFailure(err, "printer " + path_, path_);
  }
}

void FilePrinter::Close() {
  if (fd_ < 0) return;
  const int rc = ::close(fd_);
  const int err = errno;
  fd_ = -1;
  // A file on a network disk may report a full disk only now.
  if (rc != 0 && err != EINTR) PrinterFailure(err, "printer " + path_, path_);
}

void FilePrinter::StartJobInFile(size_t jobSize) {
  // The file kept open since the last job is still the one under the name, or the job goes to the one
  // that is there now (the last one renamed away to be printed, or removed).
  struct stat now{};
  if (!fresh_) {
    if (::stat(path_.c_str(), &now) == 0 && static_cast<uint64_t>(now.st_dev) == device_ &&
        static_cast<uint64_t>(now.st_ino) == inode_) {
      jobStart_ = now.st_size;
      jobWritten_ = 0;
    } else {
      ::close(fd_);
      fd_ = -1;
      Open();
    }
  }
  fresh_ = false;
  if (appending_ && regular_) appending_(FileEnd{device_, inode_, static_cast<uint64_t>(jobStart_)}, jobSize);
}

void FilePrinter::FlushBuffer(std::string_view tail) {
  if (buffer_.empty() && tail.empty()) return;
  if (fd_ < 0) Open();
  try {
    if (Kept()) StartJobInFile(buffer_.size() + tail.size());
  } catch (...) {
    buffer_.clear();
    throw;
  }
  // The buffer keeps its room for the next bytes; what could not be written is dropped with it.
  try {
    WriteAll(fd_, buffer_, tail, "printer " + path_, path_, timeout_, jobWritten_);
  } catch (...) {
    buffer_.clear();
    TakeBackJob();
    ::close(fd_);  // the write's failure is the one reported
    fd_ = -1;
    throw;
  }
  buffer_.clear();
}

void FilePrinter::TakeBackJob() {
  // A job reaches a printer file whole or not at all: what a full disk let in of it goes again, as long
  // as nothing was appended after it.
  if (!regular_ || jobWritten_ == 0) return;
  struct stat st{};
  const off_t end = jobStart_ + static_cast<off_t>(jobWritten_);
  if (::fstat(fd_, &st) == 0 && st.st_size == end && ::ftruncate(fd_, jobStart_) == 0) jobWritten_ = 0;
}

void FilePrinter::Write(std::string_view bytes) {
  if (fd_ < 0 && buffer_.empty()) {
    // The first byte of a job opens the destination, so a printer that is off fails at once.
    Open();
    if (!Kept()) {
      buffer_.append(bytes);
      FlushBuffer();
      return;
    }
  }
  buffer_.append(bytes);
  // A printer file kept open takes the whole job in one write when it ends.
  if (!Kept() && buffer_.size() >= kBufferSize) FlushBuffer();
}

void FilePrinter::EndJob() {
  FlushBuffer();
  if (!Kept()) Close();
}

void FilePrinter::EndJobWith(std::string_view last) {
  if (fd_ < 0 && buffer_.empty() && !last.empty()) Open();
  if (!Kept()) {
    Write(last);
    EndJob();
    return;
  }
  // The job goes in whole in one write, its last bytes from the caller's memory.
  FlushBuffer(last);
}

CommandPrinter::~CommandPrinter() {
  try {
    FlushBuffer();
  } catch (const Failure& f) {
    std::cerr << "chemrep: the last printed bytes were not sent (failure " << f.number << ": " << f.detail << ")\n";
  }
  try {
    Finish(false);
  } catch (...) {
  }
}

void CommandPrinter::Start() {
  std::vector<std::string> args;
  std::string word;
  for (char c : command_) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) args.push_back(word), word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) args.push_back(word);
  if (args.empty()) throw Failure{kDeviceTimeout, "printer command is empty", "|"};
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) PrinterFailure(errno, "printer pipe", "|" + command_);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devnull >= 0) {
    posix_spawn_file_actions_adddup2(&actions, devnull, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, devnull, STDERR_FILENO);
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (devnull >= 0) ::close(devnull);
  if (rc != 0) {
    ::close(fds[1]);
    PrinterFailure(rc, "printer command " + args[0], "|" + command_);
  }
  pid_ = pid;
  fd_ = fds[1];
  // A command that stops reading is a printer that takes no bytes: it times out instead of hanging.
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

void CommandPrinter::FlushBuffer() {
  if (buffer_.empty()) return;
  if (fd_ < 0) {
    try {
      Start();
    } catch (...) {
      buffer_.clear();  // the failed job's bytes never go out with the next job
      throw;
    }
  }
  std::string pending;
  pending.swap(buffer_);
  size_t written = 0;
  try {
    WriteAll(fd_, pending, "printer command " + command_, "|" + command_, timeout_, written);
  } catch (...) {
    Finish(false);
    throw;
  }
}

void CommandPrinter::Write(std::string_view bytes) {
  buffer_.append(bytes);
  if (fd_ < 0 || buffer_.size() >= kBufferSize) FlushBuffer();
}

bool CommandPrinter::Exited(int& status) {
  pid_t rc;
  do rc = ::waitpid(pid_, &status, WNOHANG);
  while (rc < 0 && errno == EINTR);
  if (rc == 0) return false;
  pid_ = -1;  // reaped (or not ours to wait for any more)
  if (rc < 0) status = 0;
  return true;
}

int CommandPrinter::EndCommand(int graceMilliseconds) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (pid_ <= 0) return -1;
  // The command has the time limit to finish after the end of its input; then it is ended, so the
  // program never waits on a command for ever.
  int status = 0;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(graceMilliseconds);
  for (int pause = 1; !Exited(status); pause = std::min(pause * 2, 20)) {
    if (MillisecondsLeft(deadline) == 0) {
      ::kill(pid_, SIGKILL);
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      pid_ = -1;
      return -1;
    }
    SleepMilliseconds(std::min(pause, MillisecondsLeft(deadline)));
  }
  return status;
}

void CommandPrinter::Finish(bool check) {
  const int status = EndCommand(check ? timeout_ : 200);
  if (check && status < 0)
    throw Failure{kDeviceTimeout, "printer command " + command_ + ": did not end within the time limit",
                  "|" + command_};
  if (check && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
    throw Failure{kDeviceTimeout, "printer command " + command_ + " failed", "|" + command_};
}

void CommandPrinter::AwaitReading() {
  // The job counts as printed only when the command has read all of it: one that exits without reading
  // it (or part of it), or stops reading, is a printer that did not take the job.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_);
  for (int pause = 1;; pause = std::min(pause * 2, 20)) {
    int unread = 0;
    if (::ioctl(fd_, FIONREAD, &unread) != 0 || unread <= 0) return;
    int status = 0;
    if (Exited(status)) {
      EndCommand(0);
      throw Failure{kDeviceTimeout,
                    "printer command " + command_ + " ended without reading " + std::to_string(unread) +
                        " bytes of the job",
                    "|" + command_};
    }
    if (MillisecondsLeft(deadline) == 0) {
      EndCommand(0);
      throw Failure{kDeviceTimeout, "printer command " + command_ + ": reads no bytes", "|" + command_};
    }
    SleepMilliseconds(std::min(pause, MillisecondsLeft(deadline)));
  }
}

void CommandPrinter::EndJob() {
  FlushBuffer();
  if (fd_ >= 0) AwaitReading();
  Finish(true);
}

void MemoryPrinter::Write(std::string_view data) {
  if (failWith) {
    const size_t room = failAfterBytes > bytes.size() ? failAfterBytes - bytes.size() : 0;
    if (data.size() > room) {
      bytes.append(data.substr(0, room));
      int16_t n = *failWith;
      throw Failure{n, "test printer"};
    }
  }
  bytes.append(data);
}

std::unique_ptr<PrinterSink> MakePrinter(const std::string& destination) {
  // A print command that has gone away must fail as a printer, not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  if (!destination.empty() && destination[0] == '|')
    return std::make_unique<CommandPrinter>(destination.substr(1));
  return std::make_unique<FilePrinter>(destination);
}

std::string PrinterDestination(const std::optional<std::string>& commandLine) {
  if (commandLine && !commandLine->empty()) return *commandLine;
  if (const char* env = std::getenv("CHEMREP_PRINTER"); env && *env) return env;
  return "LPT1.PRN";
}

}  // namespace chemrep
