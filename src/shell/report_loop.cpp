// Runs the quantitation report loop: one sample after another is entered, computed and printed.
#include "shell/report_loop.h"

#include "core/program.h"
#include "quan/computation.h"
#include "quan/sample_entry.h"
#include "quan/surrogate_parameters.h"
#include "reports/quan_report.h"
#include "reports/surrogate_hold.h"
#include "shell/batch_run.h"

namespace chemrep {

void ComputeAndPrintSample(Program& p) {
  // The sample's reference files are read once each while it is computed and printed.
  const ReferenceFiles::SampleScope sample(p.referenceFiles);
  LoadSurrogateParameters(p);
  ComputeSample(p);
  // The hold line is made (and the sample's texts cleaned) before the report as always, but stored
  // only once the printer has taken the whole report: a failed print leaves no line behind, so the
  // sample printed again is listed once in the surrogate report.
  const std::string holdLine = p.quan.SurrogateCount > 0 ? PrepareSurrogateHold(p) : std::string();
  PrintQuanReport(p);
  AppendHoldLine(p, holdLine);
}

// A failure in any step goes up to the main menu, which reports it and starts afresh.
void QuanReportLoop(Program& p) {
  while (SampleEntry(p) == EntryOutcome::Accepted) ComputeAndPrintSample(p);
  if (p.quan.BatchMode) RunBatch(p);
}

}  // namespace chemrep
