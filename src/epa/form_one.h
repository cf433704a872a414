// The EPA Form I organics data sheet pages that the quantitation report prints in EPA mode.
#pragma once
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

// The header block of one Form I page (the boxed EPA sample number and the data-sheet values), at a
// line width of 100.
void PrintFormIHeader(Program& p);
// One table row for result `entry` (counted from 1: ResultTable[entry - 1]).
void PrintFormILine(Program& p, int entry);
// Closes the table, fills the page to 35 body lines, prints the page label and the form feed.
void PrintFormIFooter(Program& p, int linesPrinted, int page, int pageCount);

// The CAS cell of a table row: the number without leading blanks, then dashes, 16 characters.
std::string FormICasCell(std::string_view casNumber);
// The name cell of a table row: the name without trailing blanks, then underscores, 29 characters.
std::string FormINameCell(std::string_view compoundName);

}  // namespace chemrep
