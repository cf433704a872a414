// Run-time failures and the end of the program, as they travel from the platform to the error traps.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace chemrep {

// Failure numbers with a message of their own in the error handler.
enum FailureNumber : int16_t {
  kNotImplemented = 1,
  kOverflow = 6,
  kSubscriptOutOfRange = 9,  // an input file with more entries than the sample's tables hold
  kOutOfMemory = 7,
  kDivisionByZero = 11,
  kOutOfStringSpace = 14,
  kDeviceTimeout = 24,
  kInternalError = 51,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kFatalDeviceIo = 57,
  kFileNotFound = 53,
  kFileExists = 58,
  kDiskFull = 61,
  kBadFileName = 64,
  kDeviceUnavailable = 68,
  kWriteProtected = 70,
  kDiskNotReady = 71,
  kDiskMedia = 72,
  kPathFileAccess = 75,
  kPathNotFound = 76,
};

// Whose file a missing file is: the analyst's quan file, or one of the program's own files.
enum class FileKind { Program, Quan };

// A numbered run-time failure, raised by the file and printer layer and caught by a module's trap. It
// carries what its message needs.
struct Failure {
  Failure(int16_t failureNumber, std::string what, std::string file = {})
      : number(failureNumber), detail(std::move(what)), fileName(std::move(file)) {}

  int16_t number;
  std::string detail;    // what failed, for the developer (never shown in place of the message)
  std::string fileName;  // the file a file failure is about
  std::vector<std::string> lines;  // a refused input file: what is wrong, and the file
  FileKind kind = FileKind::Program;
};

// Thrown to end the program; main() catches it, restores the terminal and exits with code.
struct ProgramEnd {
  int code = 0;
  std::string farewell;  // a last line shown on the terminal after it is restored
};

// The failure number nearest to a system error number.
int16_t FailureFromErrno(int err);

// Throws the failure for errno err of an action ("open", "write" ...) on a file.
[[noreturn]] void ThrowErrno(int err, const char* action, const std::string& path);

}  // namespace chemrep
