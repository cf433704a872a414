// The report letterhead and footer maintenance screen.
#pragma once

namespace chemrep {

struct Program;

// Edits FilesDir + REPORTS.FRM on the letterhead screen and writes its record; the next report loads
// the edit.
void EditReportHeader(Program& p);

}  // namespace chemrep
