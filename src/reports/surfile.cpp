// Reads the surrogate parameters of a method for the current sample.
#include "reports/surfile.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void LoadSurrogateParameters(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
