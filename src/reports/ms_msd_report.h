// The MS/MSD report: how much of each spiked compound a matrix spike and its duplicate recover, and how
// well the two agree, printed on one page from the sample's, the spike's and the duplicate's runs.
#pragma once
#include <string>

#include "core/letterhead.h"
#include "core/settings.h"
#include "lab/ms_msd.h"

namespace chemrep {

// Everything the page prints besides the letterhead and the printer codes.
struct MsMsdPage {
  std::string fractionType;  // of the surrogate file: "B", "V" or "G" titles the analysis
  std::string matrixName;    // "WATER", "SOIL/SEDIMENT/SOLIDS" or "AIR"
  std::string sampleId;      // as typed
  std::string reportDate;    // "mm-dd-yyyy"
  std::string dateAnalysed;  // from the date line of the last quan file with one, else as typed
  MsMsdResults results;
};

// The page as the bytes the printer is sent, ending with a form feed. Starts at 80 characters a line
// after what the printer is sent first: the 10cpi code (the readiness check) and a line feed code.
std::string RenderMsMsdReport(const MsMsdPage& page, const ReportHeader& letterhead, const PrinterCodeTable& codes);

// The printer stream's line width when the page has been printed (its table is in compressed pitch).
constexpr int kMsMsdRenderedWidth = 130;

}  // namespace chemrep
