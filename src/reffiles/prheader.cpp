// Loads the laboratory letterhead for the printed reports.
#include "reffiles/prheader.h"

#include "shell/program.h"

namespace chemrep {

// Not written yet: the letterhead stays as it is.
void LoadReportHeader(Program&) {}

}  // namespace chemrep
