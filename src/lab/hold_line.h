// The line a printed sample leaves in its method's surrogate hold file (SURRHOLD.xx).
#pragma once
#include <string>

#include "lab/results.h"
#include "lab/sample_parameters.h"

namespace chemrep {

// "SURRHOLD." + the list code.
std::string SurrogateHoldFileName(std::string_view listCode);

// True when the sample leaves a hold line: it has surrogates, and they got results.
bool LeavesHoldLine(const Results& results);

// The header as the hold file keeps it: the lab sample number and the extraction date trimmed, their
// commas made points (the hold file separates its items by commas) and control bytes blanks. A sample that leaves a hold
// line is reported with these texts too.
Sample CleanedForHold(const Sample& header);

// The hold line of a cleaned header and its results: the item count, the lab sample number, date and
// time of analysis, the extraction date, the run file name, the matrix word and the recovery of each
// surrogate, comma-separated, ending in CRLF: one line whatever the texts hold (their commas are
// points, their control bytes blanks). Empty when the sample leaves no hold line.
std::string HoldLine(const Sample& cleaned, const Results& results);

}  // namespace chemrep
