// A Form III as comma-separated rows for a laboratory information system: a row per spiked compound
// with its concentrations, recoveries, RPD, limits and whether each is outside them.
#pragma once
#include <string>

#include "lab/form_three_flags.h"

namespace chemrep {

// What the rows repeat of the form's sample.
struct FormIIICsvSample {
  std::string epaSampleNo;
  std::string listCode;
  std::string method;      // the analytical method as METHODS.CFG names it; empty without one
  std::string matrixCode;  // "W", "S" or "A"
  std::string dateAnalysed;
  std::string units;
  std::string sampleQuanFile, spikeQuanFile, duplicateQuanFile;
};

// A header row, then a row per compound: epa_sample_number, list_code, method, matrix, date_analysed,
// sample_quan_file, ms_quan_file, msd_quan_file, compound, units, spike_added, sample_concentration,
// ms_concentration, ms_recovery, ms_recovery_outside, msd_concentration, msd_recovery,
// msd_recovery_outside, rpd, rpd_outside, recovery_low, recovery_high, rpd_max. The numbers are
// those the form prints (an RPD not computed is empty, as are limits not set); the outside columns
// are "yes" or "no". UTF-8, CR LF records.
std::string FormIIICsv(const FormIIICsvSample& sample, const FormIIIResults& results);

// The CSV file's name: "FORMIII-" and the EPA sample number (printable characters other than path
// separators and blanks, others as "_"), ".csv".
std::string FormIIICsvFileName(const std::string& epaSampleNo);

}  // namespace chemrep
