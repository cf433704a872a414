// Sends a computed sample to the printer, then keeps its surrogate recoveries and its CSV file.
#include "shell/sample_printing.h"

#include "core/batch_journal.h"
#include "core/error_window.h"
#include "core/letterhead.h"
#include "core/name_list.h"
#include "core/program.h"
#include "core/report_settings.h"
#include "lab/hold_line.h"
#include "lab/result_rows.h"
#include "reports/quan_report.h"
#include "shell/qc_at_print.h"
#include "shell/report_keeping.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

// The sample's analytical method as METHODS.CFG names it; empty without the file or its section.
std::string AnalyticalMethodName(const Program& p) {
  const std::optional<MethodSettingsRead>& methods = p.quan.methods.Current();
  if (!methods || !methods->Usable()) return "";
  const AnalysisMethod* method = methods->settings.ForList(p.sample.ListCode);
  return method ? method->analyticalMethod : "";
}

}  // namespace

bool PrintQuanReport(Program& p, const Sample& printed) {
  p.lpt.SetWidth(140);
  if (!p.HeaderLoaded) LoadReportHeader(p);
  SampleParameters sample = ParametersOf(p);
  sample.header = printed;
  const ReportOptions options = ReportOptionsOf(p.settings, p.quan.EpaMode);
  const QuanReportInput input{sample, p.epa, p.quan.results, p.header, p.PrinterCodes, options, p.clock.DateText()};
  RenderQuanReportInto(p.quan.pages, input);
  const std::string& pages = p.quan.pages;
  if (options.formI && QuanReportPages(input) < 1) {
    // A data sheet reports target compounds: without any there is nothing to put on the form.
    ShowNotice(p, {"The name list " + NameListPath(p) + " has no target compounds:",
                   "no Form I data sheet is printed for " + TrimRight(p.sample.QuanFileName) + "."});
    return false;
  }

  p.lpt.LabelJob({options.formI ? "Form I" : "Quantitation report", Trim(printed.LabSampleNumber)});
  {
    // A printer that is not ready fails on the first code, with this window still up under the
    // error message.
    ScopedWindow check(p.windows, kStatusWindow, {5, 10}, kWorkingStyle);
    p.windows.MoveTo(3, 1);
    p.windows.Print("Make sure printer is online and the paper properly positioned.");
    p.lpt.Code(p.PrinterCodes[kCodeCompressed]);
  }

  ScopedWindow printing(p.windows, kStatusWindow, {5, 10}, kMessageStyle);
  p.windows.MoveTo(20, 1);
  p.windows.Print("Printing QUANTITATION report.");
  // The report is one print job: everything reaches the printer before the window closes.
  p.lpt.ForwardAndEndJob(pages, RenderedReportWidth(input));
  if (!p.CsvDir.empty())
    p.files.WriteNew(p.CsvDir, CsvFileName(printed.QuanFileName),
                     QuanResultsCsv(printed, p.quan.results, options, AnalyticalMethodName(p),
                                    p.quan.holdingTimes.ResultComment(), p.quan.qcJudged));
  return true;
}

std::string SurrogateHoldPath(const Program& p) {
  return p.settings.FilesDir + SurrogateHoldFileName(TrimRight(p.sample.ListCode));
}

void PrintSampleAndHoldLine(Program& p) {
  const bool holds = p.quan.surrogates.SurrogateCount > 0 && LeavesHoldLine(p.quan.results);
  const Sample printed = holds ? CleanedForHold(p.sample) : p.sample;
  const std::string holdLine = holds ? HoldLine(printed, p.quan.results) : std::string();
  // The surrogates against the laboratory's frozen limits: told before the report prints, kept with it.
  p.quan.qcJudged = p.quan.surrogates.SurrogateCount > 0
                        ? JudgeSurrogates(FrozenLimitsForPrint(p, printed.ListCode), printed.ListCode,
                                          printed.MatrixCode, printed.DateAnalysed, p.quan.results)
                        : std::vector<JudgedValue>{};
  WarnOfQcLimits(p, p.quan.qcJudged, printed.QuanFileName);
  if (!PrintQuanReport(p, printed)) return;
  if (!holdLine.empty()) {
    const std::string hold = SurrogateHoldPath(p);
    if (p.batchJournal) {
      // A batch keeps the hold file open for the run and notes where it ends under its lock.
      p.batchJournal->AppendHold(hold, holdLine);
      p.files.Forget(hold);
    } else {
      p.files.Append(hold, holdLine);
    }
  }
  p.pendingNote = TrimRight(p.sample.QuanFileName) + " printed to " + WherePrinted(p);
  // The printer has taken the job and the hold line is kept: now the record of it.
  KeepQuanReport(p, printed);
}

}  // namespace chemrep
