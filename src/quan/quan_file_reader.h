// Reads the instrument's quantitation report (the quan file): header lines, compounds and amounts.
#pragma once

namespace chemrep {

struct Program;

// Reads QuanDir + QuanFileName into QuanTable (or, when matching by compound code, into CodeTable,
// followed by the name-list fill and the code merge), and takes the run file name, the date and time
// of analysis and the sample name from the header lines. Both tables are cleared first, so entries
// that this file does not reach are blank and never match a compound. A file with more than 120
// compound lines or amount lines is refused (RefuseInput); a missing file is a missing quan file
// (failure 53 of kind FileKind::Quan, naming the path). Returns the number of compound lines read: 0
// for a file without a compound table (empty, not a quan report at all).
int ReadQuanFile(Program& p);

// Tells the analyst that the quan file has no compound table, so every compound of the sample will be
// reported not found; waits for a key.
void WarnNoCompoundTable(Program& p);

// A quan file whose names section lists more compounds than its amount table has rows (copied while
// the instrument was still writing it): interactively the analyst is warned and waits for a key; in a
// batch run the sample is refused (RefuseInput, naming the file), so it is not printed with detected
// compounds reported as not found. Nothing when the file is whole.
void CheckQuanFileWhole(Program& p);

// Reads the quan file as ReadQuanFile does and, when it has no compound table, says so (WarnNoCompoundTable);
// a file cut short is warned of (CheckQuanFileWhole).
void ReadQuanFileForReview(Program& p);

}  // namespace chemrep
