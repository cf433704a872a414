// EPA forms menu line 2, the Form I sheet of tentatively identified compounds: a sample entered on
// the EPA data sheet, its quan file's internal standards read, its TICs typed on the TIC list, and the
// sheet printed.
#pragma once

namespace chemrep {

struct Program;

// Samples one after another, until the quan file name is left blank: the data sheet entry (as FORM I
// - HSL REPORT asks it), the quan file read for its internal standards (a run without one that can be
// used is told, and nothing is printed), the TICs on the list screen (AskTics), and the printed
// sheet, kept in the results database. A batch list or a GC entry is told to belong to FORM I - HSL
// REPORT. Esc on the list goes back to the menu. Failures go to the caller.
void PrintTicReports(Program& p);

}  // namespace chemrep
