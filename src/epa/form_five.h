// The EPA Form V, GC/MS tuning and mass calibration: the tune run, each ion abundance criterion with
// the percent found, and the runs the tune applies to.
#pragma once
#include <string>
#include <vector>

#include "core/printer_stream.h"
#include "lab/sample_parameters.h"
#include "lab/tune_check.h"
#include "lab/tune_runs.h"

namespace chemrep {

// The tune compounds: BFB tunes the volatiles' instrument, DFTPP the semivolatiles'.
enum class TuneCompound { Bfb, Dftpp };

// The section of TUNE.CFG that holds the compound's criteria: "BFB", "DFTPP".
const char* TuneSectionName(TuneCompound compound);

// The tune run as the analyst typed it on the tune screen.
struct TuneRunHeader {
  std::string LabFileId;      // 12
  std::string InstrumentId;   // 12
  std::string InjectionDate;  // "mm/dd/yy"
  std::string InjectionTime;  // "hh:mm"
};

// Everything a Form V prints: the header of the EPA contract (lab name, contract, codes) and the rest.
struct FormVInput {
  TuneCompound compound;
  const TuneRunHeader& run;
  const TuneCheck& check;
  const std::vector<AnalysedRun>& runs;  // those the tune applies to, in the order injected
  const EpaFields& epa;
  const PrinterCodeTable& codes;
};

// The line width of the form.
constexpr int kFormVWidth = 80;

// The runs one page lists.
constexpr int kFormVRunsPerPage = 22;

// The pages of the form at a line width of 80, each ending with a form feed: each page the whole form,
// with the next 22 runs (one page when there are none). A percent that fails its criterion is marked
// "*"; one of another mass than the base peak is marked with the footnote that names its mass.
std::string RenderFormV(const FormVInput& in);

// How many pages the form has for this many runs.
int FormVPages(size_t runs);

}  // namespace chemrep
