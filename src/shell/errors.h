// The error handler: the message window of each failure, and what the program does next.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/failure.h"

namespace chemrep {

struct Program;

// Shows the message of a failure, waits for a key, closes the open message windows, and returns or
// (for the fatal failures) ends the program by throwing ProgramEnd.
void ReportError(Program& p, int16_t number);

// Reports path as missing (failure 53, with kind: 0 a quan file, 1 one of the program's own files) when
// FileExists cannot open it; true when it was missing.
bool ReportIfMissing(Program& p, const std::string& path, int16_t kind = 1);

// The message lines of a failure as (x, y, text) inside the window, the last line included.
struct ErrorLine {
  int x;
  int y;
  std::string text;
};
struct ErrorMessage {
  std::vector<ErrorLine> lines;
  enum Action { Return, CloseFiles, End } action;
};
ErrorMessage ErrorMessageFor(const Program& p, int16_t number);

// Runs one step of a module whose trap carries on with the next step: a failure is reported and the
// step is abandoned.
template <typename F>
void ContinueAfterFailure(Program& p, F&& step) {
  try {
    step();
  } catch (const Failure& f) {
    ReportError(p, f.number);
  }
}

}  // namespace chemrep
