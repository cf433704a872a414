// Appends the sample's surrogate recoveries to the surrogate hold file.
#include "reports/defaults.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void AppendSurrogateHold(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
