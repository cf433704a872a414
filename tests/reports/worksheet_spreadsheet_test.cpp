// The worksheet as a spreadsheet program reads it: the surrogate report's worksheet of three samples is
// opened by LibreOffice Calc (headless, with a profile of its own) and saved as CSV, which must hold every
// label and recovery in its cell. Skipped where LibreOffice is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/letterhead.h"
#include "quan/quan_files.h"
#include "reports/surrogate_report.h"
#include "support/golden.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

bool HaveSoffice() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

class WorksheetInASpreadsheet : public Lab {};

TEST_F(WorksheetInASpreadsheet, TheSurrogateWorksheetOpensWithEveryCellInPlace) {
  if (!HaveSoffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  Settings s;
  s.FilesDir = "ref/";
  WriteConfig(s);
  StartUpOnly();
  ReportHeader h = ParseReportHeader("");
  h.HeaderName = Pad("GREAT LAKES ENVIRONMENTAL LABORATORY", 40);
  Write("ref/REPORTS.FRM", FormatReportHeader(h));
  Write("ref/SURROGAT.VO", SurrogateFile({"V", "1", "3", "50", "50", "50"}));
  Write("ref/NAMES.VOW", NameList({{"0", "BROMOCHLOROMETHANE"},
                                   {"1", "TOLUENE-D8"},
                                   {"1", "4-BROMOFLUOROBENZENE"},
                                   {"1", "1,2-DICHLOROETHANE-D4"},
                                   {"5", "CHLOROMETHANE"}}));
  // Recoveries of every width the table holds, a negative one among them.
  Write("ref/SURRHOLD.VO",
        " 9 ,L26-1209-01,12/09/26,14:02:11,12-09-2026,VOA1209A.D,water, 98, 103, 95\r\n"
        " 9 ,L26-1209-02,12/09/26,14:40:52,12-09-2026,VOA1209B.D,water, 101,-4, 0\r\n"
        " 9 ,L26-1210-04,12/10/26,09:12:30,12-10-2026,VOA1210A.D,soil, 88, 112, 1234\r\n");
  clock.now = DateTime{2026, 12, 23, 13, 20, 0, 50};
  keys.Line("VO");
  PrintSurrogateReport(p);
  ASSERT_TRUE(Exists("ref/SRVO0050.WKS"));

  const std::filesystem::path profile = dir / "profile";
  const std::string command = "cd ref && soffice -env:UserInstallation=file://" + profile.string() +
                              " --headless --convert-to csv --outdir csv SRVO0050.WKS >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  ASSERT_TRUE(Exists("ref/csv/SRVO0050.csv")) << "LibreOffice did not read the worksheet";
  ExpectGolden("reports/surrogates_three_samples.csv", Read("ref/csv/SRVO0050.csv"), oldCwd.string());
}

}  // namespace
}  // namespace chemrep::testing
