// Runs a Form V tune report for the analyst: the criteria, the tune screen, and the printed form.
#include "shell/tune_report_job.h"

#include <optional>

#include "core/error_window.h"
#include "core/program.h"
#include "core/results_store.h"
#include "epa/tune_entry.h"
#include "lab/epa_form_rows.h"
#include "lab/lab_fault.h"
#include "lab/tune_criteria.h"
#include "shell/epa_form_printing.h"
#include "shell/report_keeping.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

// The compound's section of the tune file; nothing when the file is missing or cannot be read (told).
std::optional<TuneMethod> ReadTuneMethod(Program& p, TuneCompound compound) {
  // The two parts are joined as they stand, with no separator added, so FilesDir has to bring its
  // own trailing one.
  const std::string path = p.settings.FilesDir + kTuneFileName;
  if (ReportIfMissing(p, path)) return std::nullopt;
  // A null result is parsed as empty text below, so the parser decides what to say about a file
  // without content.
  const std::shared_ptr<const std::string> bytes = p.files.Read(path);
  try {
    // Parsing and the search for the compound's section share one try, so a LabFault from either
    // is shown with its own lines and ends in nullopt, which stops the report.
    return TuneMethodOf(ParseTuneCriteria(bytes ? *bytes : std::string(), path), TuneSectionName(compound), path);
  } catch (const LabFault& fault) {
    ShowNotice(p, fault.lines);
    return std::nullopt;
  }
}

}  // namespace

std::vector<AnalysedRun> NoAnalysedRuns(const std::string&, long long) { return {}; }

AnalysedRunSource StoredAnalysedRuns(Program& p) {
  if (!p.store) return NoAnalysedRuns;
  // The source holds p by reference and reads p.store when it is called, so it must not outlive
  // the program object it was made from.
  return [&p](const std::string&, long long tuneSecond) -> std::vector<AnalysedRun> {
    const std::optional<CalendarDate> from = ReadCalendarDate(InjectionDateText(tuneSecond));
    // The store is asked by whole days, so both ends of the tune's period become dates. A tune at
    // 20:00 runs to 08:00 and takes in two days; one at 09:00 ends at 21:00 and takes one.
    // RunsWithinTwelveHours later narrows the days to the hours.
    const std::optional<CalendarDate> until = ReadCalendarDate(InjectionDateText(tuneSecond + kTuneSeconds));
    if (!from || !until) return {};
    try {
      return p.store->AnalysedRuns(*from, *until);
    } catch (const StoreFailure& f) {
      ShowNotice(p, {"The runs of the tune's 12 hours cannot be read:", Left(f.what(), 58),
                     "The form is printed without them."});
      // An empty list lets PrintTuneReport carry on, so a failed database costs the form its runs
      // but not its printing.
      return {};
    }
  };
}

void PrintTuneReport(Program& p, TuneCompound compound, const AnalysedRunSource& runs) {
  const std::optional<TuneMethod> method = ReadTuneMethod(p, compound);
  if (!method) return;
  const std::optional<TuneEntry> entry = AskTuneRun(p, compound, *method);
  if (!entry) return;
  // The source may return more than the tune covers, such as the whole days of StoredAnalysedRuns,
  // so the runs are cut to the period here. The form, the CSV and the record all use this one
  // list.
  const std::vector<AnalysedRun> applied =
      RunsWithinTwelveHours(entry->injectedAt, runs(entry->run.InstrumentId, entry->injectedAt));
  const std::string pages = RenderFormV({compound, entry->run, entry->check, applied, p.epa, p.PrinterCodes});
  PrintEpaForm(p, {"Form V " + std::string(TuneSectionName(compound)), entry->run.LabFileId},
               "FORM V " + std::string(TuneSectionName(compound)) + " report", pages, kFormVWidth);
  // The printer has taken the form: its CSV and its record.
  const TuneRunNames names{std::string(TuneSectionName(compound)), entry->run.LabFileId, entry->run.InstrumentId,
                           entry->run.InjectionDate, entry->run.InjectionTime};
  // This comes after PrintEpaForm because a printer failure leaves by exception, and then neither
  // CSV nor record is made for a form that was not printed.
  if (!p.CsvDir.empty())
    p.files.WriteNew(p.CsvDir, FormCsvFileName("FORMV", entry->run.LabFileId), FormVCsv(names, entry->check, applied));
  ReportRecord record;
  record.report = PrintedReportOf(p, ReportKind::FormV);
  // A tune has no sample entry behind it, so of the sample's header only the run file name is
  // filled here; the rest of the form goes into formFields.
  record.sample.header.RunFileName = Trim(entry->run.LabFileId);
  record.formFields = FormVFields(names, entry->check, applied);
  KeepReport(p, record);
}

}  // namespace chemrep
