// EPA forms menu line 4, the Form III of a matrix spike and its duplicate: the MS/MSD entry screen and
// its three runs, the spiked compounds judged against the QC limits of METHODS.CFG, and the form
// printed, written as CSV and kept.
#pragma once

namespace chemrep {

struct Program;

// Runs the MS/MSD entry (RunMsMsdForm, the sample ID field asking for the EPA sample number), takes
// the QC limits of each spiked compound from METHODS.CFG for the method and matrix (a file that breaks
// a rule is told and the limits are left blank), prints the Form III, writes its CSV when the program
// has a CSV directory, and keeps it in the results database. Failures go to the caller.
void PrintFormIII(Program& p);

}  // namespace chemrep
