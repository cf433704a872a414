// Prints the surrogate recoveries of every sample since the last report when the analyst asks for them.
#include "shell/surrogate_report_job.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/error_window.h"
#include "core/letterhead.h"
#include "core/program.h"
#include "lab/surrogate_file.h"
#include "platform/files.h"
#include "quan/surrogate_parameters.h"
#include "reports/surrogate_report.h"
#include "screens/screen_ids.h"
#include "shell/report_keeping.h"
#include "text/fixed.h"
#include "text/text_lines.h"

namespace chemrep {
namespace {

namespace field = fields::surrogate_report;

// The list code typed on the report's screen, upper-cased; nothing for a blank code. A code that
// cannot name the files (one character, a path separator) is asked again.
std::optional<std::string> AskListCode(Program& p) {
  p.form.Show(screens::kSurrogateReport);
  for (;;) {
    const std::string code = p.form.Edit(field::kListCode, 2);
    if (AllBlank(code)) return std::nullopt;
    if (ValidListCode(code)) return Upper(code);
    p.con.Beep();
  }
}

// The names of the surrogate file's surrogates in the water name list; a missing list is reported.
std::vector<std::string> ReadSurrogateNames(Program& p, const SurrogateReportFiles& files) {
  if (!p.files.CanRead(files.surrogateFile)) return {};  // already reported with the title
  const LegendCounts counts = LegendCountsOf(p.files.Records(files.surrogateFile, kSurrogateRecord));
  if (ReportIfMissing(p, files.nameList)) return {};
  return SurrogateNames(counts, NameList{p.files.Records(files.nameList, kNameListRecord)});
}

// What the report prints, each part read on its own: a failure reading one is reported and leaves
// that part blank. The sample's list code is already the report's.
SurrogateReportData ReadReportData(Program& p, const SurrogateReportFiles& files, const DateTime& now) {
  SurrogateReportData d;
  d.date = DateText(now);
  ContinueAfterFailure(p, [&] {
    LoadReportHeader(p);
    p.HeaderLoaded = false;
    d.labName = Trim(p.header.HeaderName);
  });
  // The title by the fraction type of the code's surrogate file; a missing file is reported (it is
  // never created empty) and the title stays blank.
  ContinueAfterFailure(p, [&] { d.title = SurrogateAnalysisTitle(ReadFractionType(p).value_or(" ")); });
  ContinueAfterFailure(p, [&] {
    const std::shared_ptr<const std::string> hold = p.files.Read(files.hold);
    d.hold = ParseHoldFile(SplitTextLines(hold ? *hold : std::string()));
  });
  ContinueAfterFailure(p, [&] { d.surrogateNames = ReadSurrogateNames(p, files); });
  return d;
}

// The worksheet holds the whole table whatever the printer does; with a CSV directory the recoveries
// go there for a LIMS, named like the worksheet.
void WriteTables(Program& p, const SurrogateReportFiles& files, const SurrogateReportData& d) {
  // A worksheet of the same name (the timer digits met again) is never replaced: this one gets "-2".
  ContinueAfterFailure(p, [&] {
    const size_t slash = files.worksheet.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "" : files.worksheet.substr(0, slash + 1);
    p.files.WriteNew(dir, files.worksheet.substr(dir.size()), SurrogateWorksheetBytes(d));
  });
  if (p.CsvDir.empty()) return;
  ContinueAfterFailure(p, [&] {
    const std::string name = files.worksheet.substr(files.worksheet.find_last_of('/') + 1);
    p.files.WriteNew(p.CsvDir, name.substr(0, name.find_last_of('.')) + ".csv", SurrogateReportCsv(d));
  });
}

// The record of a printed surrogate report: the method, how many samples it listed and the hold file
// that holds their lines now.
ReportRecord SurrogateReportRecord(Program& p, const std::string& code, const SurrogateReportData& d,
                                   const std::string& holdFile) {
  ReportRecord r;
  r.report = PrintedReportOf(p, ReportKind::SurrogateReport);
  r.sample.header.ListCode = code;
  r.formFields = {{"HoldFile", holdFile.substr(holdFile.rfind('/') + 1)},
                  {"Samples", std::to_string(d.hold.lines.size())}};
  return r;
}

}  // namespace

void PrintSurrogateReport(Program& p) {
  // The letterhead is read here as this report needs it; the next quantitation report loads it anew.
  p.HeaderLoaded = false;
  const std::optional<std::string> code = AskListCode(p);
  if (!code) return;
  p.sample.ListCode = *code;

  // One reading of the clock gives the file names and the report date.
  const DateTime now = p.clock.Now();
  const SurrogateReportFiles files = SurrogateReportFilesFor(p.settings.FilesDir, *code, TimerDigits(now));
  if (ReportIfMissing(p, files.hold)) return;
  // No hold line may arrive between the reading of the hold file and its archiving, or it would be
  // archived without being on any report: appends (a batch on another workstation) wait meanwhile.
  std::optional<AppendLock> holdLock(std::in_place, files.hold);

  const SurrogateReportData d = ReadReportData(p, files, now);
  WriteTables(p, files, d);
  const std::string pages = RenderSurrogateReport(d, p.PrinterCodes);

  // Up until the report is done; a failure report on the way takes it down with the others.
  ScopedWindow printing(p.windows, kSmallWindow, {20, 7}, kMessageStyle);
  p.windows.MoveTo(5, 5);
  p.windows.Print("Printing SURROGATE report.");
  p.lpt.LabelJob({"Surrogate recovery report " + Trim(*code), ""});
  ContinueAfterFailure(p, [&] {
    // A printer that is not ready fails on the first code, with this window still up under the
    // error message.
    ScopedWindow check(p.windows, kStatusWindow, {5, 10}, kWorkingStyle);
    p.windows.MoveTo(2, 1);
    p.windows.Print("Make sure printer is online and the paper properly positioned.");
    p.lpt.Code(p.PrinterCodes[kCode10cpi]);
  });
  bool printed = false;
  ContinueAfterFailure(p, [&] {
    p.lpt.ForwardAndEndJob(pages, RenderedSurrogateReportWidth(d));
    printed = true;
  });
  // The next samples of the code start a new hold file; an archive of the same name is never
  // replaced (the hold file then keeps its name and its lines come again in the next report).
  bool archived = false;
  ContinueAfterFailure(p, [&] {
    RenameWithoutReplacing(files.hold, files.archive);
    archived = true;
  });
  holdLock.reset();
  auto nameOf = [](const std::string& path) { return path.substr(path.find_last_of('/') + 1); };
  // The worksheet and the archive first, so that a long printer destination is the part cut.
  p.pendingNote = "Worksheet " + nameOf(files.worksheet) +
                  (archived ? ", archive " + nameOf(files.archive) : ", hold file " + nameOf(files.hold) + " kept") +
                  (printed ? ", report printed to " + WherePrinted(p) : ", report not printed");
  if (printed) KeepReport(p, SurrogateReportRecord(p, *code, d, archived ? files.archive : files.hold));
}

}  // namespace chemrep
