// QC at print: a report's surrogate recoveries or MS/MSD recoveries and RPDs judged against the QC limits
// the laboratory froze, and a warning of those outside them before the report prints.
#pragma once
#include <string>
#include <vector>

#include "lab/qc_outcome.h"

namespace chemrep {

struct Program;

// The frozen limits of a list code from the results database; none without a database. A database that
// cannot give them is told, and nothing is judged.
std::vector<FrozenLimits> FrozenLimitsForPrint(Program& p, const std::string& listCode);

// Shows the values outside their limits in the message window and waits for a key (without a terminal:
// one line on standard error); nothing when every value is within them. The report prints either way.
void WarnOfQcLimits(Program& p, const std::vector<JudgedValue>& judged, const std::string& sample);

}  // namespace chemrep
