// Asks for the quan file and the sample parameters.
#include "quan/inputer.h"

#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

EntryOutcome SampleEntry(Program& p) {
  ReportError(p, kNotImplemented);
  return EntryOutcome::Ended;
}

}  // namespace chemrep
