// Loads the laboratory letterhead for the printed reports.
#include "reffiles/prheader.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void LoadReportHeader(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
