// The quan file reader: header lines and the compound and amount tables of an instrument report.
#pragma once
#include <string>
#include <vector>

namespace chemrep {

struct Program;

// Reads QuanDir + QuanFileName into QuanTable (or, when matching by compound code, into CodeTable,
// followed by the name-list fill and the code merge), and takes the run file name, the date and time
// of analysis and the sample name from the header lines. Both tables are cleared first, so entries
// that this file does not reach are blank and never match a compound. A file with more than 120
// compound lines or amount lines is refused (RefuseInput); a missing file is failure 53.
void ReadQuanFile(Program& p);

// Refuses an input file that does not fit the sample's tables: the error handler shows the lines
// (the first says what is wrong, another names the file) and the sample is abandoned; every module
// trap that catches failures lets the analyst go on from there.
[[noreturn]] void RefuseInput(Program& p, std::vector<std::string> lines);

}  // namespace chemrep
