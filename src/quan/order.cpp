// Matches quan file compounds to name-list entries by compound code.
#include "quan/order.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void CodeMerge(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
