// The EPA Form I organics data sheet pages that the quantitation report prints in EPA mode.
#pragma once

namespace chemrep {

struct Program;

// The header block of one Form I page (the boxed EPA sample number and the data-sheet values).
void PrintFormIHeader(Program& p);
// One table row for result `entry` (counted from 1: ResultTable[entry - 1]).
void PrintFormILine(Program& p, int entry);
// Closes the table, fills the page to 35 body lines, prints the page label and the form feed.
void PrintFormIFooter(Program& p, int linesPrinted, int page, int pageCount);

}  // namespace chemrep
