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
