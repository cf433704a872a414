// Creates and edits the matrix spike file of a method.
#include "reffiles/namematx.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void EditMatrixSpikeFile(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
