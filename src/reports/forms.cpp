// Prints the quantitation report of the current sample.
#include "reports/forms.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void PrintQuanReport(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
