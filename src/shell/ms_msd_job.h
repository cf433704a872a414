// Main-menu line 4, the MS/MSD report: the entry screen, the three runs read (or typed on the review
// screen), and the page sent to the printer; the entry screen and the runs serve the EPA Form III too.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "lab/matrix_spike_file.h"
#include "lab/report_record.h"
#include "platform/lab_files.h"
#include "reports/ms_msd_report.h"

namespace chemrep {

struct Program;

// The entries of the matrix spike file at path in file order (ParseSpikeList); a file that does not fit
// is refused (failure 9) naming it.
std::vector<SpikeEntry> ReadSpikeList(LabFiles& files, const std::string& path);

// Which form the MS/MSD entry screen serves: the laboratory's MS/MSD report, or the EPA Form III, for
// which the sample ID field asks for the spiked sample's EPA sample number.
enum class MsMsdForm { LabReport, FormIII };

// What the entry screen gives: the three runs, the sample, its matrix and spikes.
struct MsMsdEntry {
  std::string code;  // the method's list code
  std::string sampleName, spikeName, duplicateName;  // the spiked runs' names are empty in GC entry
  std::string sampleId;  // as typed, 14 characters: the lab's sample ID, or a Form III's EPA sample number
  std::string matrixCode;  // "W", "S" or "A"
  std::string matrixName;  // "WATER", "SOIL/SEDIMENT/SOLIDS" or "AIR"
  std::vector<SpikeEntry> spikes;
};

// What a form does with the runs read: prints its pages and keeps them.
using MsMsdPrinting = std::function<void(const MsMsdEntry& entry, const MsMsdPage& page)>;

// The MS/MSD entry screen and the three runs, for either form: asks for the three quan files and the
// parameters, reads the three runs (or lets the analyst type them on the review screen) under the
// "READING QUAN FILES" window, and hands the computed page to print while that window is up. A blank
// file name ends it; a missing surrogate or matrix spike file is reported and ends it. The UseCode
// setting is off while it runs and comes back however it ends. Failures go to the caller.
void RunMsMsdForm(Program& p, MsMsdForm form, const MsMsdPrinting& print);

// The sample of the record the database keeps of either form: as entered, with the date the page
// printed, the fraction type and the dilution factor.
MsMsdSample MsMsdSampleOf(const Program& p, const MsMsdEntry& entry, const MsMsdPage& page);

// Asks for the three quan files and the parameters on the MS/MSD entry screen, reads the three runs (or
// lets the analyst type them on the review screen), and prints the page. A blank file name ends the
// report; a missing surrogate or matrix spike file is reported and ends it. The UseCode setting is off
// while the report runs and comes back however the report ends. Failures go to the caller (the main
// menu), which reports them.
void PrintMsMsdReport(Program& p);

}  // namespace chemrep
