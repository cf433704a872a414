// Builds the batch list of quan files and their sample parameters.
#include "reffiles/namebath.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void EditBatchList(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
