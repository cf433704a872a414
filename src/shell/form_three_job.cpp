// Runs the Form III for the analyst: the spiked sample's three runs, their recoveries and RPD judged
// against the laboratory's QC limits, and the form printed and kept.
#include "shell/form_three_job.h"

#include <cmath>

#include "core/error_window.h"
#include "core/method_settings_file.h"
#include "core/program.h"
#include "epa/form_three.h"
#include "lab/form_three_csv.h"
#include "shell/epa_form_printing.h"
#include "shell/ms_msd_job.h"
#include "shell/qc_at_print.h"
#include "shell/report_keeping.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

constexpr size_t kNoticeWidth = 58;

// The method of the list code in METHODS.CFG; nothing without the file or its section. A file that
// breaks a rule is told, and none of it is used.
const AnalysisMethod* MethodOf(Program& p, const std::string& listCode) {
  ContinueAfterFailure(p, [&] { p.quan.methods.Load(p.files, p.settings.FilesDir); });
  const std::optional<MethodSettingsRead>& methods = p.quan.methods.Current();
  if (!methods) return nullptr;
  if (!methods->Usable()) {
    std::vector<std::string> lines = {"METHODS.CFG cannot be used: the Form III", "is printed without QC limits."};
    for (const std::string& line : WrapWords(methods->problems.front().Text(), kNoticeWidth)) lines.push_back(line);
    ShowNotice(p, lines);
    return nullptr;
  }
  return methods->settings.ForList(listCode);
}

}  // namespace

void PrintFormIII(Program& p) {
  RunMsMsdForm(p, MsMsdForm::FormIII, [&](const MsMsdEntry& entry, const MsMsdPage& page) {
    const AnalysisMethod* method = MethodOf(p, entry.code);
    const MsMsdSample sample = MsMsdSampleOf(p, entry, page);
    // The laboratory's frozen limits where it has them, else those of METHODS.CFG.
    const std::vector<FrozenLimits> frozen = FrozenLimitsForPrint(p, entry.code);
    std::vector<std::string> compounds;
    for (const SpikeLine& line : page.results.lines) compounds.push_back(line.entry.CompoundName);
    const FormIIIResults results = JudgeFormIII(
        page.results, FormIIILimits(frozen, entry.code, entry.matrixCode, sample.dateAnalysed, compounds,
                                    SpikeLimitsOfPage(page.results, method, entry.matrixCode)));
    std::vector<JudgedValue> judged = JudgeSpikes(frozen, entry.code, entry.matrixCode, sample.dateAnalysed,
                                                  ReportRecordOf(PrintedReport{}, sample, results).spikes);
    // The form judges its whole percents against the whole-percent limits it prints: the warning and
    // the outcome kept say what the form marks.
    for (JudgedValue& j : judged) {
      const FormIIIRow& row = results.rows.at(static_cast<size_t>(j.entry - 1));
      QcFinding& f = j.finding;
      f.limits.lowerControl = std::round(f.limits.lowerControl);
      f.limits.upperControl = std::round(f.limits.upperControl);
      f.outside = f.kind == QcKind::Rpd ? row.rpdOutside : f.run == "MS" ? row.msOutside : row.msdOutside;
    }
    WarnOfQcLimits(p, judged, Trim(entry.sampleId));
    const std::string epaSampleNo = Trim(entry.sampleId);
    const std::string pages =
        RenderFormIII({p.epa, epaSampleNo, p.sample.FractionType, entry.matrixCode, results, p.PrinterCodes});
    PrintEpaForm(p, {"Form III", epaSampleNo}, "FORM III report", pages, kFormIIIWidth);
    if (!p.CsvDir.empty()) {
      const FormIIICsvSample sample{epaSampleNo,      entry.code,        method ? method->analyticalMethod : "",
                                    entry.matrixCode, page.dateAnalysed, FormIIIUnits(entry.matrixCode),
                                    entry.sampleName, entry.spikeName,   entry.duplicateName};
      p.files.WriteNew(p.CsvDir, FormIIICsvFileName(epaSampleNo), FormIIICsv(sample, results));
    }
    // The printer has taken the form: now its record.
    ReportRecord record = ReportRecordOf(PrintedReportOf(p, ReportKind::FormIII), sample, results);
    for (FormField& field : QcOutcomeFields(judged)) record.formFields.push_back(std::move(field));
    KeepReport(p, record);
  });
}

}  // namespace chemrep
