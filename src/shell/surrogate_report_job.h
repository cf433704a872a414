// The analyst's surrogate report of a method: asked for on its screen, printed, kept as a worksheet
// (and CSV), and its hold file archived so the next samples start a new one.
#pragma once

namespace chemrep {

struct Program;

// Asks for a list code on the surrogate report screen (a blank code goes back to the menu), prints the
// report of its hold file, writes the worksheet (and, when Program::CsvDir names a directory, the same
// table as a new CSV file there named like the worksheet) and archives the hold file under its archive
// name. A failure is reported and the report carries on with the next part; a missing hold file is
// reported and nothing is printed or written. The current sample keeps its own fraction type and
// surrogates; its list code becomes the code typed.
void PrintSurrogateReport(Program& p);

}  // namespace chemrep
