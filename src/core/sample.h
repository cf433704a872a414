// The current sample of the interactive run: its header, factors, mode flags, the quan table the
// review screen edits and the results once computed.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/method_settings_file.h"
#include "lab/holding_time.h"
#include "lab/qc_outcome.h"
#include "lab/quan_table.h"
#include "lab/report_record.h"
#include "lab/results.h"
#include "lab/sample_parameters.h"
#include "lab/surrogate_file.h"

namespace chemrep {

struct Program;

// Factors, mode flags and tables of the current sample.
struct QuanState {
  float SampleFactor = 0.0f;
  float SurrogateDilution = 0.0f;
  bool MoistureCorrected = false;  // soil results are reported on a dry weight basis
  SurrogateFile surrogates;        // the method's, kept from the sample before when its file is missing
  QuanTable table;                 // the run being reported; the review screen edits it in place
  Results results;                 // the sample's results, once computed
  std::vector<ReviewEdit> reviewEdits;  // what the analyst changed on the review screen of this run
  std::string SurrogateDilutionText;    // as typed or as the batch record holds it
  std::string AirVolumeText;            // the sample size in ml of an air sample, as typed
  // METHODS.CFG as read for the sample (Current(): nothing when the laboratory has none), and the
  // sample's dates against its method's holding times.
  MethodSettingsOfRun methods;
  HoldingTimeOutcome holdingTimes;
  // The sample's surrogate recoveries judged against the laboratory's frozen QC limits, before it prints.
  std::vector<JudgedValue> qcJudged;
  std::string pages;         // the sample's report as printed; its room is used again by the next
  bool EpaMode = false;      // the EPA forms menu is active: data-sheet entry and the Form I print
  bool GcEntryMode = false;  // the amounts are typed on the review screen, not read from a quan file
  bool BatchMode = false;    // the batch list is being run
};

// What a sample leaves for the next one: the smallest target MDL of the last computed name list with
// its list code and matrix (read again only when they change), and the concentration mask, which a
// sample whose smallest MDL chooses none keeps.
struct CarriedToNextSample {
  std::string listPair;
  float smallestTargetMdl = 9999999.0f;
  std::string mask;
  // What was last made of a reference file, with the bytes it was made from: a batch whose records
  // take turns among methods (their files read once a run) parses each only once. Bytes read again
  // (another file under the name) are parsed again; a refused file is never kept.
  struct ParsedSurrogates {
    std::string path;
    RecordImage bytes;
    SurrogateFile file;
  };
  struct ListSmallest {
    std::string path;
    long firstTarget = 0;
    RecordImage bytes;
    float smallest = 0.0f;
  };
  std::vector<ParsedSurrogates> surrogatesParsed;
  std::vector<ListSmallest> smallestMdls;
};

// What sample entry remembers between samples (for the whole run): what was last typed into each
// field of the entry screen, shown again for the next sample, and the soil and air window values.
// An empty text: nothing typed yet.
struct EntryMemory {
  std::string fileName;  // the quan file name of this entry, which a blank answer on a later pass keeps
  std::string blankFileId;
  std::string clientName;
  std::string labSampleNumber;
  std::string clientSampleNumber;
  std::string dateReceived;
  std::string dateSampled;
  std::string dateExtracted;
  std::string dateAnalysed;
  std::string matrix;
  std::string sampleDilution;
  std::string surrogateDilution;
  std::string moisture;
  std::string airUnits;
  std::string airSize;
  std::string airMatrix;
  std::string protocol;
  std::string listCode;
  // The EPA data sheet's own answers, by field number (index 0 unused); its first entry in a run
  // takes the contract header's values.
  std::array<std::string, 27> dataSheet{};
  bool dataSheetStarted = false;
};

// Sets the sample header to blanks of its widths and every counter, factor and flag to zero, as at
// program start.
void BlankSample(Program& p);

// The sample's parameters as the computation takes them: its header, factors and what the sample
// before left.
SampleParameters ParametersOf(const Program& p);

}  // namespace chemrep
