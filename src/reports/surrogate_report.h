// The surrogate recovery report: every sample in a method's surrogate hold file as one printed table of
// percent recoveries, the same table as a worksheet file, and the hold file archived.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace chemrep {

struct Program;

// The files of one surrogate report for list code c, from the hundredths of a second since midnight
// when it starts (its "timer digits").
struct SurrogateReportFiles {
  std::string hold;           // FilesDir + "SURRHOLD." + c
  std::string nameList;       // FilesDir + "NAMES." + c + "W": the water list names the surrogates
  std::string surrogateFile;  // FilesDir + "SURROGAT." + c
  std::string worksheet;      // FilesDir + "SR" + c + the last 4 timer digits + ".WKS"
  std::string archive;        // FilesDir + "SR" + the last 6 timer digits + "." + c
};
SurrogateReportFiles SurrogateReportFilesFor(const std::string& filesDir, const std::string& code, long hundredths);

// One sample of the hold file: its texts and its recoveries (a recovery the line does not hold is
// missing: nothing is printed for it and the worksheet has no cell).
struct HoldLine {
  std::string sampleNumber, dateAnalysed, analysisTime, dateExtracted, runFile, matrix;
  std::vector<std::optional<double>> recoveries;  // one per surrogate of the report
};
struct HoldFile {
  int surrogates = 0;  // from the first line's item count: at most 20, never below 0
  std::vector<HoldLine> lines;
};

// Reads the lines of a hold file. The number of surrogates is the first line's; a line that holds
// fewer recoveries misses the rest, one with more has the extra ones left out, and blank lines are
// passed over. An empty file has no surrogates and no lines.
HoldFile ParseHoldFile(const std::vector<std::string>& lines);

// Asks for a list code on the surrogate report screen (a blank code goes back to the menu), prints the
// report of its hold file, writes the worksheet (and, when Program::CsvDir names a directory, the same
// table as a new CSV file there named like the worksheet) and archives the hold file under its archive
// name. A failure is reported and the report carries on with the next part; a missing hold file is reported
// and nothing is printed or written.
void PrintSurrogateReport(Program& p);

}  // namespace chemrep
