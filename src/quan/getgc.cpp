// Fills the quan table from the name list for results typed by the analyst.
#include "quan/getgc.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void NameListFill(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
