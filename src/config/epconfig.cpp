// Keeps the EPA contract header in CHEMREP.EPA and edits it on its screen.
#include "config/epconfig.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void LoadEpaHeader(Program& p) { ReportError(p, kNotImplemented); }

void EditEpaHeader(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
