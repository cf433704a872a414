// EPA forms menu lines 6 and 7, the Form V tune reports: the laboratory's tune criteria read, the tune
// run entered and checked on its screen, and the form printed with the runs the tune applies to.
#pragma once

#include "epa/form_five.h"
#include "lab/tune_runs.h"

namespace chemrep {

struct Program;

// The runs of no instrument: the source without a results database.
std::vector<AnalysedRun> NoAnalysedRuns(const std::string& instrumentId, long long tuneSecond);

// The runs of the results database the program keeps (NoAnalysedRuns without one): the stored
// quantitation reports and Form I pages analysed on the day of the tune or the day after. The database
// keeps no instrument, so every run is taken. A database that cannot be read is told and gives none.
AnalysedRunSource StoredAnalysedRuns(Program& p);

// Reads the compound's criteria from FilesDir + TUNE.CFG (a missing file is reported as a missing
// program file, a file that cannot be read is told with its file and line, and the menu comes back),
// asks for the tune run (AskTuneRun) and prints its Form V with the runs of `runs` for its instrument
// that were injected within 12 hours after the tune. Nothing is printed when the analyst leaves.
// Printer failures go to the caller.
void PrintTuneReport(Program& p, TuneCompound compound, const AnalysedRunSource& runs);

}  // namespace chemrep
