// Creates, edits and extends the compound name lists of the methods.
#include "reffiles/namefile.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void EditNameList(Program& p, NameListMode) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
