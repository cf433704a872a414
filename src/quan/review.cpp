// Lets the analyst page through the quan table and correct amounts and qualifiers.
#include "quan/review.h"

#include "shell/program.h"

namespace chemrep {

// Not written yet: the quan table is taken as read.
void ReviewResults(Program&) {}

}  // namespace chemrep
