// The rows of the EPA forms without a compound list of their own as CSV text and as fields of their
// record: a Form V tune check with the runs it covers, and a Form I sheet of TICs.
#pragma once
#include <string>
#include <vector>

#include "lab/report_record.h"
#include "lab/tic_estimate.h"
#include "lab/tune_check.h"
#include "lab/tune_runs.h"

namespace chemrep {

// What a Form V names its tune run by.
struct TuneRunNames {
  std::string compound;  // "BFB" or "DFTPP"
  std::string labFileId, instrumentId, injectionDate, injectionTime;
};

// The CSV of a Form V: a header row, then a row per mass (the tune run's names, the mass, the mass its
// percent is of, the percent as printed, the criterion, "yes" or "no" for passing), then a row per run
// the tune covers (its EPA sample number, lab sample and file IDs, date and time analysed).
std::string FormVCsv(const TuneRunNames& run, const TuneCheck& check, const std::vector<AnalysedRun>& runs);

// The fields of a Form V's record: the run's names, whether the tune passed, each mass's percent and
// verdict ("m/z 95" = "100.0 passes"), and each run covered ("Run 1" = its IDs, date and time).
std::vector<FormField> FormVFields(const TuneRunNames& run, const TuneCheck& check,
                                   const std::vector<AnalysedRun>& runs);

// The CSV of a sheet of TICs: a header row, then a row per TIC (the EPA sample number and lab sample
// ID, its CAS number, name, retention time as typed, estimated concentration as printed, Q and units).
std::string FormITicCsv(const std::string& epaSampleNo, const std::string& labSampleId,
                        const std::vector<CompoundRecord>& tics);

// The file name of a form's CSV: the form and what names the sample or run, in letters, digits, '.',
// '_' and '-' only ("FORMV-BFB1216A.D.csv").
std::string FormCsvFileName(const std::string& form, const std::string& name);

}  // namespace chemrep
