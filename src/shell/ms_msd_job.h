// Main-menu line 4, the MS/MSD report: the entry screen, the three runs read (or typed on the review
// screen), and the page sent to the printer.
#pragma once
#include <string>
#include <vector>

#include "lab/matrix_spike_file.h"
#include "platform/lab_files.h"

namespace chemrep {

struct Program;

// The entries of the matrix spike file at path in file order (ParseSpikeList); a file that does not fit
// is refused (failure 9) naming it.
std::vector<SpikeEntry> ReadSpikeList(LabFiles& files, const std::string& path);

// Asks for the three quan files and the parameters on the MS/MSD entry screen, reads the three runs (or
// lets the analyst type them on the review screen), and prints the page. A blank file name ends the
// report; a missing surrogate or matrix spike file is reported and ends it. The UseCode setting is off
// while the report runs and comes back however the report ends. Failures go to the caller (the main
// menu), which reports them.
void PrintMsMsdReport(Program& p);

}  // namespace chemrep
