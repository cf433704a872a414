// Run-time failures and the end of the program, as they travel from the platform to the error traps.
#pragma once
#include <cstdint>
#include <string>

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

// A numbered run-time failure, raised by the file and printer layer and caught by a module's trap.
struct Failure {
  int16_t number;
  std::string detail;  // what failed, for the developer (never shown in place of the message)
};

// Thrown to end the program; main() catches it, restores the terminal and exits with code.
struct ProgramEnd {
  int code = 0;
  std::string farewell;  // a last line shown on the terminal after it is restored
};

// The failure number nearest to a system error number.
int16_t FailureFromErrno(int err);

// Throws the failure for errno err, naming what failed.
[[noreturn]] void ThrowErrno(int err, const std::string& what);

}  // namespace chemrep
