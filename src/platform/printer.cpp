// Sends report bytes to the laboratory's printer: a file, a device, or a print command's input.
#include "platform/printer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/failure.h"

extern char** environ;

namespace chemrep {
namespace {

constexpr size_t kBufferSize = 8192;

// A printer that cannot take the bytes: a full disk says so, anything else is a device that is not ready.
[[noreturn]] void PrinterFailure(int err, const std::string& what) {
  int16_t number = (err == ENOSPC || err == EDQUOT || err == EFBIG) ? kDiskFull : kDeviceTimeout;
  throw Failure{number, what + ": " + std::strerror(err)};
}

void WriteAll(int fd, std::string_view bytes, const std::string& what) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      PrinterFailure(errno, what);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

FilePrinter::~FilePrinter() {
  try {
    FlushBuffer();
  } catch (...) {
  }
  Close();
}

void FilePrinter::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void FilePrinter::FlushBuffer() {
  if (buffer_.empty()) return;
  if (fd_ < 0) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd_ < 0) {
      buffer_.clear();
      PrinterFailure(errno, "printer " + path_);
    }
  }
  std::string pending;
  pending.swap(buffer_);
  try {
    WriteAll(fd_, pending, "printer " + path_);
  } catch (...) {
    Close();
    throw;
  }
}

void FilePrinter::Write(std::string_view bytes) {
  if (fd_ < 0 && buffer_.empty()) {
    // The first byte of a job opens the destination, so a printer that is off fails at once.
    buffer_.append(bytes);
    FlushBuffer();
    return;
  }
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferSize) FlushBuffer();
}

void FilePrinter::EndJob() {
  FlushBuffer();
  Close();
}

CommandPrinter::~CommandPrinter() {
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
  if (args.empty()) throw Failure{kDeviceTimeout, "printer command is empty"};
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) PrinterFailure(errno, "printer pipe");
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
    PrinterFailure(rc, "printer command " + args[0]);
  }
  pid_ = pid;
  fd_ = fds[1];
}

void CommandPrinter::FlushBuffer() {
  if (buffer_.empty()) return;
  if (fd_ < 0) Start();
  std::string pending;
  pending.swap(buffer_);
  try {
    WriteAll(fd_, pending, "printer command");
  } catch (...) {
    Finish(false);
    throw;
  }
}

void CommandPrinter::Write(std::string_view bytes) {
  buffer_.append(bytes);
  if (fd_ < 0 || buffer_.size() >= kBufferSize) FlushBuffer();
}

void CommandPrinter::Finish(bool check) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (pid_ > 0) {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    if (check && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      throw Failure{kDeviceTimeout, "printer command " + command_ + " failed"};
  }
}

void CommandPrinter::EndJob() {
  FlushBuffer();
  Finish(true);
}

void MemoryPrinter::Write(std::string_view data) {
  if (failWith) {
    int16_t n = *failWith;
    throw Failure{n, "test printer"};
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
