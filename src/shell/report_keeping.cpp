// Keeps each printed report with its sample and results in the results database.
#include "shell/report_keeping.h"

#include "core/audit_log.h"
#include "core/batch_journal.h"
#include "core/error_window.h"
#include "core/program.h"
#include "core/report_settings.h"
#include "core/signing.h"
#include "lab/edd_deliverable.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "store/results_store.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

// The limit applies only to the wrapped reason; the heading and tail passed to NoticeLines go out
// at the length the caller gave them.
constexpr size_t kNoticeWidth = 58;

// A report's kind as the notices name it.
std::string KindWords(ReportKind kind) {
  switch (kind) {
    case ReportKind::QuantitationReport: return "quantitation report";
    case ReportKind::FormI: return "Form I";
    case ReportKind::MsMsdReport: return "MS/MSD report";
    case ReportKind::SurrogateReport: return "surrogate report";
    case ReportKind::FormIII: return "Form III";
    case ReportKind::FormITic: return "TIC sheet";
    case ReportKind::FormV: return "Form V";
  }
  // Reached only by a value outside the cases above. With no default case, a compiler can warn
  // when a new kind is added without its words.
  return "report";
}

// The lines of a notice: a heading, the reason in at most three lines, and what stands.
std::vector<std::string> NoticeLines(const std::string& heading, const std::string& reason, const std::string& tail) {
  std::vector<std::string> lines = {heading};
  std::vector<std::string> why = WrapWords(reason, kNoticeWidth);
  // Anything past the third wrapped line is dropped, so a notice has at most five lines however
  // long the database's message is.
  if (why.size() > 3) why.resize(3);
  lines.insert(lines.end(), why.begin(), why.end());
  lines.push_back(tail);
  return lines;
}

// The SQLite file the database choice names, when it names one.
std::string DatabaseFileOf(const std::string& named) {
  if (named.empty()) return kResultsDatabaseName;
  if (named.rfind("postgres", 0) == 0 || named == "none") return "";
  return named;
}

}  // namespace

void OpenResultsDatabase(Program& p) {
  // An unset choice leaves p.store as it was. A choice set to an empty string is different: it
  // goes on and stands for the default file in the reference-file directory.
  if (!p.databaseChoice) return;
  const std::string& named = *p.databaseChoice;
  try {
    p.store = OpenResultsStore(named, p.settings.FilesDir);
  } catch (const StoreFailure& f) {
    ShowNotice(p, NoticeLines("The results database cannot be used:", f.what(),
                              "Start with --database none to print without it."));
    // The notice comes first because this throw leaves the function and ends the program with
    // status 1.
    throw ProgramEnd{1, "chemrep: " + std::string(f.what())};
  }
  const std::string file = DatabaseFileOf(named);
  if (!p.store || file.empty()) return;
  // The directory keeps its trailing slash: "/data/lab/r.db" gives "/data/lab/". For a bare
  // "r.db", rfind returns npos, adding 1 wraps it to 0, and the directory is empty.
  const std::string dir = named.empty() ? p.settings.FilesDir : file.substr(0, file.rfind('/') + 1);
  if (const std::string network = NetworkFileSystemOf(dir); !network.empty())
    ShowNotice(p, {"The results database " + Right(file, 30) + " is on " + network + ":",
                   "two workstations writing it at once may damage it.",
                   "A laboratory with several workstations wants",
                   "--database postgresql://HOST/NAME."});
}

PrintedReport PrintedReportOf(Program& p, ReportKind kind) {
  PrintedReport r;
  r.kind = kind;
  r.printedAt = IsoTimeText(p.clock.Now());
  r.login = p.loginName;
  r.destination = p.printerDestination;
  r.programVersion = CHEMREP_VERSION;
  // The digest and page file come from the last job, so this must be called after the report's job
  // has ended and before another one is printed.
  const PrintedJob& job = p.lpt.LastJob();
  r.printedSha256 = job.sha256;
  if (!job.file.empty()) r.pageFile = job.file;
  return r;
}

void RecordPrinted(Program& p, const PrintedReport& printed, const std::string& labSampleNumber) {
  // The same trimmed number goes to the audit event and to the voiding of signatures, so padding
  // in the sample field cannot make them differ.
  const std::string sample = Trim(labSampleNumber);
  RecordAuditEvent(p, {"printed", sample,
                       {std::string(ReportKindName(printed.kind)),
                        "to " + (printed.destination.empty() ? std::string("the printer") : printed.destination),
                        "SHA-256 " + printed.printedSha256}});
  // New results of the sample supersede the ones signed.
  if (printed.kind == ReportKind::QuantitationReport || printed.kind == ReportKind::FormI)
    VoidSignaturesAfterChange(p, sample, "a new " + KindWords(printed.kind) + " was printed");
}

void KeepReport(Program& p, const ReportRecord& record) {
  if (p.store) {
    try {
      // The journal is told of the record before the store is, so an interruption during Store
      // still leaves an entry with the time, digest and sample.
      if (p.batchJournal)
        p.batchJournal->Storing(record.report.printedAt, record.report.printedSha256,
                                Trim(record.sample.header.LabSampleNumber));
      p.store->Store(record);
    } catch (const StoreFailure& f) {
      // The failure is counted and shown but not rethrown, so control goes on to the audit record
      // below.
      ++p.reportsNotStored;
      const std::string sample = record.sample.header.LabSampleNumber;
      ShowNotice(p, NoticeLines("The " + KindWords(record.report.kind) + " of " +
                                    (sample.empty() ? "the samples" : Left(sample, 14)) + " was not kept:",
                                f.what(), "The printed report stands; the database holds none of it."));
    }
  }
  // This stands outside the try block because the report is on paper whether or not it was stored,
  // or when there is no store at all.
  RecordPrinted(p, record.report, record.sample.header.LabSampleNumber);
}

void KeepQuanReport(Program& p, const Sample& printed) {
  const ReportOptions options = ReportOptionsOf(p.settings, p.quan.EpaMode);
  // Without a store the full record has no use, so only the audit entry is made, under the same
  // choice of kind as below.
  if (!p.store) {
    RecordPrinted(p, PrintedReportOf(p, options.formI ? ReportKind::FormI : ReportKind::QuantitationReport),
                  printed.LabSampleNumber);
    return;
  }
  SampleParameters sample = ParametersOf(p);
  // The sample as printed replaces the header ParametersOf filled in, so the stored record names
  // what is on the paper.
  sample.header = printed;
  QuanRecordExtras extras{p.quan.SurrogateDilutionText, p.quan.AirVolumeText, p.epa, p.quan.reviewEdits};
  ReportRecord record = ReportRecordOf(
      PrintedReportOf(p, options.formI ? ReportKind::FormI : ReportKind::QuantitationReport), sample, p.quan.results,
      options, extras);
  // What the holding-time check said of the sample travels with its results to the deliverables.
  if (const std::string comment = p.quan.holdingTimes.ResultComment(); !comment.empty())
    record.formFields.push_back({std::string(kHoldingTimeField), comment});
  // And how its surrogates stood against the frozen QC limits.
  for (FormField& field : QcOutcomeFields(p.quan.qcJudged)) record.formFields.push_back(std::move(field));
  // Storing comes last, since form fields added to the record after this call would not reach the
  // database.
  KeepReport(p, record);
}

std::string WherePrinted(const Program& p) {
  if (!p.lpt.LastJob().file.empty()) return p.lpt.LastJob().file;
  return p.printerDestination.empty() ? std::string("LPT1.PRN") : p.printerDestination;
}

}  // namespace chemrep
