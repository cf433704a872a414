// Maintains the laboratory letterhead and report footer.
#include "reffiles/namerept.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void EditReportHeader(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
