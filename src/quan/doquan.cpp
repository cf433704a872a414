// Computes the reported values, flags and surrogate recoveries of a sample.
#include "quan/doquan.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void ComputeSample(Program& p) { ReportError(p, kNotImplemented); }

}  // namespace chemrep
