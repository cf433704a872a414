// The laboratory letterhead of the printed reports (REPORTS.FRM) and its loader.
#pragma once
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

constexpr size_t kReportHeaderRecord = 256;
constexpr size_t kFooterLine = 61;  // FormFooter holds two lines of this width

struct ReportHeader {
  std::string HeaderName;     // 40
  std::string HeaderAddress;  // 40
  std::string HeaderCity;     // 20 (cut at a double blank when loaded)
  std::string HeaderState;    // 2
  std::string HeaderZip;      // 10 (cut at a double blank when loaded)
  std::string HeaderPhone;    // 12
  std::string FormFooter;     // 122: line 1 in 1-61, line 2 in 62-122
};

// The seven fields of a record at their full widths (a short record reads as blank-padded).
ReportHeader ParseReportHeader(std::string_view record);
// The 256-byte record: the seven fields padded or cut to their widths, then 10 unused blanks.
std::string FormatReportHeader(const ReportHeader& h);
// A city or ZIP as the reports print it: up to and including the first blank of the first double blank.
std::string CutAtDoubleBlank(std::string_view text);
// A letterhead record with the city and ZIP cut as the reports print them.
ReportHeader ReportHeaderOf(std::string_view record);

// Loads record 1 of FilesDir + REPORTS.FRM into p.header and sets p.HeaderLoaded. A missing file is
// reported as a missing CHEMREP file; the values are then blank (and the file is not created).
void LoadReportHeader(Program& p);

}  // namespace chemrep
