// The laboratory letterhead of the printed reports (REPORTS.FRM) and its loader.
#pragma once
#include <string>

namespace chemrep {

struct Program;

constexpr size_t kReportHeaderRecord = 256;

struct ReportHeader {
  std::string HeaderName;     // 40
  std::string HeaderAddress;  // 40
  std::string HeaderCity;     // 20 (cut at a double blank when loaded)
  std::string HeaderState;    // 2
  std::string HeaderZip;      // 10 (cut at a double blank when loaded)
  std::string HeaderPhone;    // 12
  std::string FormFooter;     // 122: line 1 in 1-61, line 2 in 62-122
};

// Loads record 1 of FilesDir + REPORTS.FRM into p.header and sets p.HeaderLoaded.
void LoadReportHeader(Program& p);

}  // namespace chemrep
