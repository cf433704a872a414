// Writes the surrogate standards file of a method.
#include "reffiles/namesurr.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void EditSurrogateFile(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
