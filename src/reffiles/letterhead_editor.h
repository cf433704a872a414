// The report letterhead and footer maintenance screen.
#pragma once

namespace chemrep {

struct Program;

// Edits FilesDir + REPORTS.FRM on screen 14 and writes its record; the next report loads the edit.
void EditReportHeader(Program& p);

}  // namespace chemrep
