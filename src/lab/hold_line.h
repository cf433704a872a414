// The line a printed sample leaves in its method's surrogate hold file (SURRHOLD.xx), and the CSV rows
// of a printed quantitation report.
#pragma once
#include <string>

#include "lab/report_options.h"
#include "lab/results.h"
#include "lab/sample_parameters.h"

namespace chemrep {

// "SURRHOLD." + the list code.
std::string SurrogateHoldFileName(std::string_view listCode);

// True when the sample leaves a hold line: it has surrogates, and they got results.
bool LeavesHoldLine(const Results& results);

// The header as the hold file keeps it: the lab sample number and the extraction date trimmed and
// their commas made points (the hold file separates its items by commas). A sample that leaves a hold
// line is reported with these texts too.
Sample CleanedForHold(const Sample& header);

// The hold line of a cleaned header and its results: the item count, the lab sample number, date and
// time of analysis, the extraction date, the run file name, the matrix word and the recovery of each
// surrogate, comma-separated, ending in CRLF. Empty when the sample leaves no hold line.
std::string HoldLine(const Sample& cleaned, const Results& results);

// The CSV text of a printed report: a header row, then one row per compound of the name list
// (internal standards, surrogates, targets) with the sample ids, the quan file, the CAS number and name
// of the name list, the value and flag text as printed (internal standards are not reported: both
// empty), the units (surrogates: "percent recovery"), the detection limit of the name list (targets),
// the dilution factor as typed, the kind, and "yes" when the row was computed from an amount or
// qualifier changed on the review screen. UTF-8, RFC 4180 quoting.
std::string QuanResultsCsv(const Sample& header, const Results& results, const ReportOptions& options);

// A CSV file name from the quan file's name: printable characters only, no path separators.
std::string CsvFileName(const std::string& quanFileName);

}  // namespace chemrep
