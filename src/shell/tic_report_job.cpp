// Runs the sheets of tentatively identified compounds for the analyst: the sample's data sheet, its
// internal standards, the list of TICs, the printed sheet and its record in the results database.
#include "shell/tic_report_job.h"

#include "core/error_window.h"
#include "core/name_list.h"
#include "core/program.h"
#include "core/report_settings.h"
#include "epa/form_one_tic.h"
#include "epa/tic_entry.h"
#include "lab/epa_form_rows.h"
#include "lab/results.h"
#include "quan/quan_file_reader.h"
#include "quan/sample_entry.h"
#include "quan/surrogate_parameters.h"
#include "shell/epa_form_printing.h"
#include "shell/report_keeping.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {
namespace {

// The sheet of the sample just entered: its internal standards from the quan file, and the factor and
// mask its estimates are made and printed with, as its Form I computes its targets.
TicSheet SheetOf(Program& p) {
  bool withoutCompoundTable = false;
  {
    ScopedWindow reading(p.windows, kSmallWindow, {18, 7}, kWorkingStyle);
    p.windows.MoveTo(10, 7);
    p.windows.Print("READING QUAN FILES");
    p.windows.SetTextForeground(kTextColor);
    p.windows.SetTextBackground(kTextBack);
    LoadSurrogateParameters(p);
    withoutCompoundTable = ReadQuanFile(p) == 0;
  }
  // A file that is no quan report has no internal standards either: the analyst is told what it is.
  if (withoutCompoundTable) WarnNoCompoundTable(p);
  const SurrogateFile& surrogates = p.quan.surrogates;
  const std::string listPath = NameListPath(p);
  ReportIfMissing(p, listPath);
  const NameList list{p.files.Records(listPath, kNameListRecord)};
  std::string room;
  const float multiplier = list.Count() > 0 ? Single(Val(list.Fields(1, room).BaseMultiplier)) : 1.0f;
  const float smallest =
      SmallestTargetMdl(list, static_cast<long>(surrogates.InternalStdCount) + surrogates.SurrogateCount + 1);

  TicSheet sheet;
  sheet.FractionType = p.sample.FractionType;
  sheet.EpaSampleNo = p.epa.EpaSampleNo;
  sheet.QuanFileName = p.sample.QuanFileName;
  sheet.standards = InternalStandardPeaks(p.quan.table, surrogates.InternalStdCount);
  sheet.factor = static_cast<double>(p.quan.SampleFactor) * static_cast<double>(multiplier);
  sheet.mask = MaskForSmallestLimit(smallest * p.quan.SampleFactor, p.carried.mask);
  if (TrimRight(sheet.mask).empty()) sheet.mask = kWholeNumberMask;
  return sheet;
}

// One sample's sheet: its TICs asked for and the sheet printed; false when the analyst leaves the list.
bool PrintTicSheet(Program& p) {
  const TicSheet sheet = SheetOf(p);
  if (sheet.standards.empty()) {
    ShowNotice(p, {"The quan file " + TrimRight(p.sample.QuanFileName) + " has no internal standard",
                   "found with a retention time, a response and an amount:",
                   "no TIC concentration can be estimated."});
    return true;
  }
  const std::optional<std::vector<TicResult>> tics = AskTics(p, sheet);
  if (!tics) return false;
  const std::string pages = RenderFormITic({p.epa, sheet.FractionType, *tics, sheet.mask, p.PrinterCodes});
  PrintEpaForm(p, {"Form I TIC", Trim(p.epa.EpaLabSampleId)}, "FORM I TIC report", pages, kDataSheetWidth);
  // The printer has taken the sheet: now its CSV and its record.
  const ReportRecord record =
      ReportRecordOf(PrintedReportOf(p, ReportKind::FormITic), ParametersOf(p), p.epa, *tics, sheet.mask);
  if (!p.CsvDir.empty())
    p.files.WriteNew(p.CsvDir, FormCsvFileName("FORMITIC", p.epa.EpaSampleNo),
                     FormITicCsv(p.epa.EpaSampleNo, p.epa.EpaLabSampleId, record.compounds));
  KeepReport(p, record);
  return true;
}

}  // namespace

void PrintTicReports(Program& p) {
  for (;;) {
    const EntryOutcome outcome = SampleEntry(p);
    if (outcome == EntryOutcome::Ended) return;
    if (outcome == EntryOutcome::Batch || p.quan.GcEntryMode) {
      p.quan.BatchMode = false;
      p.quan.GcEntryMode = false;
      ShowNotice(p, {"TICs are estimated from a quan file's internal standards:",
                     "a batch list and results typed by hand run from",
                     "FORM I - HSL REPORT."});
      continue;
    }
    const LabFiles::SampleScope sample(p.files);
    if (!PrintTicSheet(p)) return;
  }
}

}  // namespace chemrep
