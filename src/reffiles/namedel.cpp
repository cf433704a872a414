// Inserts and deletes name list entries through NAMES.TMP.
#include "reffiles/namedel.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void InsertDeleteNameList(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
