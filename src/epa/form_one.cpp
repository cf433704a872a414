// Prints the pages of the EPA Form I organics data sheet.
#include "epa/form_one.h"

namespace chemrep {

// The Form I layout is not written yet: these pieces print nothing for now, so an EPA-mode report
// sends only what the shared page loop sends itself (the pitch codes).
void PrintFormIHeader(Program&) {}
void PrintFormILine(Program&, int) {}
void PrintFormIFooter(Program&, int, int, int) {}

}  // namespace chemrep
