// The file maintenance menu, from which every reference file editor runs.
#include "reffiles/names.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void FileMaintenanceMenu(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
