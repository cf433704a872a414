// The printed quantitation report of a sample, page by page.
#pragma once

namespace chemrep {

struct Program;

// Prints the report pages of the current sample (the Form I data sheet in EPA mode) from the result
// table, the sample record, the letterhead and the printer codes. A printer failure travels out as a
// Failure (the caller's trap reports it and starts the main menu again).
void PrintQuanReport(Program& p);

}  // namespace chemrep
