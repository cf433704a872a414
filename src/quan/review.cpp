// Lets the analyst page through the quan table and correct amounts and qualifiers.
#include "quan/review.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void ReviewResults(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
