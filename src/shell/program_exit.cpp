// Leaves the program: the Done line with the time and date, and the printer back to 10 characters per inch.
#include "shell/program_exit.h"

#include "core/error_window.h"
#include "core/program.h"
#include "platform/failure.h"

namespace chemrep {

std::string PrintDoneLine(Program& p) {
  p.con.color = 0x07;
  p.con.Clear(0x07);
  const DateTime now = p.clock.Now();
  const std::string done = "Done @ " + TimeText(now) + " on " + DateText(now);
  p.con.PrintAt(12, 20, done);
  p.con.PrintLine("");
  p.con.Flush();
  return done;
}

void Quit(Program& p) {
  const std::string done = PrintDoneLine(p);
  try {
    p.lpt.Code(p.PrinterCodes[kCode10cpi]);
    p.lpt.EndJob();
  } catch (const Failure& f) {
    // A printer that is not ready is told once, and the program ends all the same: the analyst asked
    // to leave.
    ReportError(p, f);
  }
  throw ProgramEnd{0, done};
}

}  // namespace chemrep
