// The surrogate recovery report: every sample in a method's surrogate hold file as one printed table of
// percent recoveries, the same table as a worksheet file, and its recoveries as CSV rows.
#pragma once
#include <string>
#include <vector>

#include "core/settings.h"
#include "lab/hold_file.h"
#include "lab/name_list.h"
#include "platform/clock.h"
#include "text/records.h"

namespace chemrep {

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

// The hundredths of a second since midnight at a reading of the clock.
long TimerDigits(const DateTime& now);

// The surrogates the legend names: the internal standard and surrogate counts of the surrogate file
// (records 2 and 3) rounded with a half going up, held to 0 to 120 and 0 to 20.
struct LegendCounts {
  int internalStandards = 0;
  int surrogates = 0;
};
LegendCounts LegendCountsOf(const RecordImage& surrogateFile);

// The surrogates' names in the water name list, its records after the internal standards: each record's
// 30-character name with its trailing blanks, one per surrogate (a record past the list's end names none).
std::vector<std::string> SurrogateNames(const LegendCounts& counts, const NameList& waterList);

// The legend: "SS 1 = " and the name, one line per surrogate. The worksheet's legend labels hold the
// same texts.
std::vector<std::string> SurrogateLegend(const std::vector<std::string>& names);

// What the report prints and writes, read before it starts.
struct SurrogateReportData {
  std::string labName;              // the letterhead's name, trimmed
  std::string title;                // the analysis by the surrogate file's fraction type, or ""
  std::string date;                 // the report date, "mm-dd-yyyy"
  HoldFile hold;
  std::vector<std::string> surrogateNames;  // one per surrogate of the surrogate file (SurrogateNames)
};

// The column the table starts at: (96 - 6 x surrogates) / 2, never before the first column.
int SurrogateTableOffset(const SurrogateReportData& d);

// The printed report: the title block, the table of the hold file's samples, the rule under it and the
// legend, and a form feed. Starts with no code: the printer is sent the 10 cpi code first, as its
// readiness check. The title block fits an 80-column line; the rest is compressed.
std::string RenderSurrogateReport(const SurrogateReportData& d, const PrinterCodeTable& codes);

// The printer stream's line width when the report has been printed: 130, more for a wider table.
int RenderedSurrogateReportWidth(const SurrogateReportData& d);

// The table as the bytes of a worksheet file, end-of-file record included.
std::string SurrogateWorksheetBytes(const SurrogateReportData& d);

// The recoveries as CSV text: a header row, then a row per sample of the hold file and surrogate of the
// report (lab sample number, date and time analysed, date extracted, run file, matrix, surrogate number
// and name, recovery in whole percent; empty where the hold line holds none), in the hold file's order.
// UTF-8, RFC 4180 quoting.
std::string SurrogateReportCsv(const SurrogateReportData& d);

}  // namespace chemrep
