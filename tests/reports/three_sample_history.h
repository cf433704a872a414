// The reference files and hold file of a laboratory with three volatile samples printed since the last
// surrogate report (two water, one soil), as the worksheet and its CSV are tested with: recoveries of
// every width the table holds, a negative one among them. The worksheet's expected cells are the fixture
// reports/surrogates_three_samples.csv (as a spreadsheet saves them), its bytes
// reports/surrogates_three_samples.wks, and the CSV rows reports/surrogates_three_samples_rows.csv.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/letterhead.h"
#include "quan/quan_files.h"
#include "text/fixed.h"

namespace chemrep::testing {

// File names (under ref/, the files directory) and their bytes.
inline std::vector<std::pair<std::string, std::string>> ThreeSampleHistoryFiles() {
  ReportHeader h = ParseReportHeader("");
  h.HeaderName = Pad("GREAT LAKES ENVIRONMENTAL LABORATORY", 40);
  return {
      {"ref/REPORTS.FRM", FormatReportHeader(h)},
      {"ref/SURROGAT.VO", SurrogateFile({"V", "1", "3", "50", "50", "50"})},
      {"ref/NAMES.VOW", NameList({{"0", "BROMOCHLOROMETHANE"},
                                  {"1", "TOLUENE-D8"},
                                  {"1", "4-BROMOFLUOROBENZENE"},
                                  {"1", "1,2-DICHLOROETHANE-D4"},
                                  {"5", "CHLOROMETHANE"}})},
      {"ref/SURRHOLD.VO",
       " 9 ,L26-1209-01,12/09/26,14:02:11,12-09-2026,VOA1209A.D,water, 98, 103, 95\r\n"
       " 9 ,L26-1209-02,12/09/26,14:40:52,12-09-2026,VOA1209B.D,water, 101,-4, 0\r\n"
       " 9 ,L26-1210-04,12/10/26,09:12:30,12-10-2026,VOA1210A.D,soil, 88, 112, 1234\r\n"},
  };
}

}  // namespace chemrep::testing
