// Runs the quantitation report loop, one sample after another.
#include "shell/runforms.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void QuanReportLoop(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
