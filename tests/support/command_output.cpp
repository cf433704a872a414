/*
 * Runs shell commands through popen and collects what they print, reading the pipe to its end
 * before pclose waits for the command and gives its status.
 */
#include "support/command_output.h"

#include <stdio.h>

namespace chemrep::testing {

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (size_t n; (n = ::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
  result.status = ::pclose(pipe);
  return result;
}

std::string CommandOutput(const std::string& command) { return RunCommand(command).out; }

}  // namespace chemrep::testing
