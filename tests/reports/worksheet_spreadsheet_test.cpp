// The worksheet as a spreadsheet program reads it: the surrogate report's worksheet of three samples is
// opened by LibreOffice Calc (headless, with a profile of its own) and saved as CSV, which must hold every
// label and recovery in its cell. Skipped where LibreOffice is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/letterhead.h"
#include "quan/quan_files.h"
#include "shell/surrogate_report_job.h"
#include "reports/three_sample_history.h"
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
  for (const auto& [name, bytes] : ThreeSampleHistoryFiles()) Write(name, bytes);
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
