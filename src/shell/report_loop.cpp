// Runs the quantitation report loop: one sample after another is entered, computed and printed.
#include "shell/report_loop.h"

#include "core/program.h"
#include "quan/computation.h"
#include "quan/holding_time_warning.h"
#include "quan/result_review.h"
#include "quan/sample_entry.h"
#include "quan/surrogate_parameters.h"
#include "shell/batch_run.h"
#include "shell/sample_printing.h"
#include "text/fixed.h"

namespace chemrep {

void ComputeAndPrintSample(Program& p) {
  // The sample's reference files are read once each while it is computed and printed.
  const LabFiles::SampleScope sample(p.files);
  // The parameters typed or taken from the batch record, with the method's surrogate file.
  LoadSurrogateParameters(p);
  // The quan file parsed, reviewed by the analyst (not in a batch) and quantified into results. A
  // sample abandoned on the review screen ends here: nothing printed, no hold line, nothing stored.
  try {
    ComputeSample(p);
  } catch (const SampleAbandoned&) {
    p.pendingNote = TrimRight(p.sample.QuanFileName) + " abandoned: nothing printed or kept.";
    return;
  }
  // A batch record has no review: a holding time it broke is told before it is printed.
  if (p.quan.BatchMode) WarnOfHoldingTimes(p);
  // The report rendered and sent to the printer, its CSV file, then its hold line.
  PrintSampleAndHoldLine(p);
}

// A failure in any step goes up to the main menu, which reports it and starts afresh.
void QuanReportLoop(Program& p) {
  while (SampleEntry(p) == EntryOutcome::Accepted) ComputeAndPrintSample(p);
  if (p.quan.BatchMode) RunBatch(p);
}

}  // namespace chemrep
