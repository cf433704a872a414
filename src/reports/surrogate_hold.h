// The surrogate hold file (SURRHOLD.xx): one line of surrogate recoveries per printed sample.
#pragma once
#include <string>

namespace chemrep {

struct Program;

// The surrogate hold file of the sample's list code: FilesDir + "SURRHOLD." + ListCode.
std::string SurrogateHoldFile(const Program& p);

// Appends the sample's line to the hold file (created when missing): the item count, the cleaned
// lab sample number, date and time of analysis, the cleaned extraction date, the run file name, the
// matrix word and the recovery of each surrogate, comma-separated, ending in CRLF. The cleaned texts
// (trimmed, "," made ".") are stored back into the sample. Nothing is written when the sample has no
// surrogates or when its surrogates got no results (a name list without them).
void AppendSurrogateHold(Program& p);

// The same in two steps, so that the line is stored only once the sample's report has been printed
// (a print that fails leaves no line, and printing the sample again does not list it twice):
// PrepareSurrogateHold makes the line and cleans the sample's texts as above (empty when nothing is to
// be written), AppendHoldLine appends it with one write.
std::string PrepareSurrogateHold(Program& p);
void AppendHoldLine(const Program& p, const std::string& line);

}  // namespace chemrep
