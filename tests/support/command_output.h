// What a shell command prints: the tests read documents and programs back with the system's tools.
#pragma once
#include <string>

namespace chemrep::testing {

struct CommandResult {
  std::string out;  // its standard output (standard error too where the command says 2>&1)
  int status = -1;  // as pclose gives it; -1 when the command could not be started
};

// Runs a command with /bin/sh.
CommandResult RunCommand(const std::string& command);

// The standard output of a command, whatever its exit status.
std::string CommandOutput(const std::string& command);

}  // namespace chemrep::testing
