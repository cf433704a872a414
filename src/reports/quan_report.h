// The printed quantitation report of a sample, page by page.
#pragma once
#include <string>

namespace chemrep {

struct Program;

// Prints the report pages of the current sample (the Form I data sheet in EPA mode) from the result
// table, the sample record, the letterhead and the printer codes. A printer failure travels out as a
// Failure (the caller's trap reports it and starts the main menu again).
// When Program::CsvDir names a directory, the results then also go into a new CSV file there.
void PrintQuanReport(Program& p);

// The value of result entry (from 1) as the report prints it: a surrogate's recovery with the
// whole-number mask, a target's value with the sample's mask (blanks in front included).
std::string ReportedValueText(const Program& p, int entry);

}  // namespace chemrep
