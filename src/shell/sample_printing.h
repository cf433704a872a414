// The printed sample: its quantitation report (or Form I) sent to the printer, its line of the
// surrogate hold file, its CSV file and its record in the results database.
#pragma once
#include <string>

namespace chemrep {

struct Program;
struct Sample;

// Prints the current sample's report pages from its results, with `printed` as its header, the
// letterhead and the printer codes: the laboratory's report, or in EPA mode the Form I data sheet (a
// list without target compounds has none: the analyst is told, nothing is printed). A printer failure
// travels out as a Failure. When Program::CsvDir names a directory the results also go into a new CSV
// file there, named for the quan file ("RUN1.VO.csv", then "RUN1.VO-2.csv" ...). True when the report
// was printed.
bool PrintQuanReport(Program& p, const Sample& printed);

// The current sample printed: its report, then, once the printer has taken the whole report, the line
// of the surrogate hold file (a failed print leaves no line, so a sample printed again is listed
// once). A sample that leaves a hold line is printed with the header the hold file keeps (its lab
// sample number and extraction date trimmed, commas made points). Last, the report is kept in the
// results database.
void PrintSampleAndHoldLine(Program& p);

// The surrogate hold file of the sample's list code: FilesDir + "SURRHOLD." + ListCode.
std::string SurrogateHoldPath(const Program& p);

}  // namespace chemrep
