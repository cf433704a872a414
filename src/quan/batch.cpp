// Runs every sample of the batch list without review.
#include "quan/batch.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void RunBatch(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
