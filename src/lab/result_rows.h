// The rows of a printed quantitation report as a CSV file, which a LIMS or a spreadsheet reads.
#pragma once
#include <string>

#include "lab/qc_outcome.h"
#include "lab/report_options.h"
#include "lab/results.h"
#include "lab/sample_parameters.h"

namespace chemrep {

// The CSV text of a printed report: a header row, then one row per compound of the name list
// (internal standards, surrogates, targets) with the sample ids, the quan file, the run file, the
// analytical method (`method`, as METHODS.CFG names it; empty without one), the matrix word, the dates
// received, sampled, extracted and analysed and the time of analysis as the report has them, the CAS
// number and name of the name list, the value and flag text as printed, the units (surrogates: "percent
// recovery"), the detection limit of the name list (targets), the dilution factor as typed, the kind, and
// "yes" when the row was computed from an amount or qualifier changed on the review screen. A target not
// detected has no value: the limit it is reported at stands in nondetect_limit, and detect_flag is N (Y
// for a target detected, empty for the others). Internal standards are not reported: value, flag and
// units are empty. The last column says how the sample's dates stand against its method's holding
// times (empty when they were within them or nothing was checked), and a surrogate judged against the
// laboratory's frozen QC limits has them in qc_limits and "within" or "outside" in qc_status (both
// empty otherwise). UTF-8, RFC 4180 quoting.
std::string QuanResultsCsv(const Sample& header, const Results& results, const ReportOptions& options,
                           const std::string& method, const std::string& holdingTime = "",
                           const std::vector<JudgedValue>& qc = {});

// A CSV file name from the quan file's name: printable characters only, no path separators.
std::string CsvFileName(const std::string& quanFileName);

}  // namespace chemrep
