// Reads the instrument's quantitation report into the quan table.
#include "quan/parser.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void ReadQuanFile(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
