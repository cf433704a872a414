// Runs the quantitation report loop: one sample after another is entered, computed and printed.
#include "shell/runforms.h"

#include "quan/batch.h"
#include "quan/doquan.h"
#include "quan/inputer.h"
#include "reports/defaults.h"
#include "reports/forms.h"
#include "reports/surfile.h"
#include "shell/program.h"

namespace chemrep {

// A failure in any step goes up to the main menu, which reports it and starts afresh.
void QuanReportLoop(Program& p) {
  for (;;) {
    if (SampleEntry(p) != EntryOutcome::Accepted) break;
    LoadSurrogateParameters(p);
    ComputeSample(p);
    if (p.quan.SurrogateCount > 0) AppendSurrogateHold(p);
    PrintQuanReport(p);
  }
  if (p.quan.BatchMode == 1) RunBatch(p);
}

}  // namespace chemrep
