// The error handler: the message window of each failure, what the program does next, and the notices
// shown in the same window.
#pragma once
#include <string>
#include <vector>

#include "platform/failure.h"

namespace chemrep {

struct Program;

// The message lines of a failure as (x, y, text) inside the message window, the last line included,
// and what follows once the analyst has read it.
struct ErrorLine {
  int x;
  int y;
  std::string text;
};
struct ErrorMessage {
  std::vector<ErrorLine> lines;
  bool endsProgram;
};
ErrorMessage ErrorMessageFor(const Failure& failure);

// The message of a failure as one line: its number, then the lines of its window without the request
// for a key ("53: Quan file quan/RUN9.VO does not exist! Verify filename ...").
std::string MessageLineOf(const Failure& failure);

// Shows the message of a failure, waits for a key and closes the message window together with every
// window that was open when the failure came; for the fatal failures it then ends the program by
// throwing ProgramEnd.
void ReportError(Program& p, const Failure& failure);

// Reports path as a missing file of this kind (failure 53) when there is none, or as a file that cannot
// be read (failure 75, with the reason) when it is there but cannot be opened; true in either case.
bool ReportIfMissing(Program& p, const std::string& path, FileKind kind = FileKind::Program);

// Refuses an input file that does not fit the sample's tables (failure 9): the message shows the
// lines, the first saying what is wrong and another naming the file, and the work on the sample is
// abandoned; every trap that catches failures lets the analyst go on from there.
[[noreturn]] void RefuseInput(std::vector<std::string> lines);

// A notice in the message window: the lines centred from its top and "Press any key to continue."
// below them; waits for a key and closes the window.
void ShowNotice(Program& p, const std::vector<std::string>& lines);

// Runs one step of a module whose trap carries on with the next step: a failure is reported and the
// step is abandoned.
template <typename F>
void ContinueAfterFailure(Program& p, F&& step) {
  try {
    step();
  } catch (const Failure& f) {
    ReportError(p, f);
  }
}

}  // namespace chemrep
