// Writes a Form III's spiked compounds as CSV rows, so that a LIMS gets the QC results as printed.
#include "lab/form_three_csv.h"

#include <cstdio>

#include "lab/sample_parameters.h"
#include "text/csv.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {
namespace {

// Writes one CSV row per spiked compound, repeating the sample's names so that each row can be
// read alone. FormIIICsv calculates no recovery, RPD or verdict: it takes them from the results
// and only makes text of them. Concentrations go through the results' amount mask, while
// recoveries, RPD and limits go through Number.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

// An absent limit gives an empty field, since 0 would read as a real limit.
std::string Limit(const std::optional<double>& v) { return v ? Number(*v) : ""; }

std::string YesNo(bool yes) { return yes ? "yes" : "no"; }

}  // namespace

std::string FormIIICsv(const FormIIICsvSample& s, const FormIIIResults& results) {
  std::string out = CsvRecord({"epa_sample_number", "list_code", "method", "matrix", "date_analysed",
                               "sample_quan_file", "ms_quan_file", "msd_quan_file", "compound", "units",
                               "spike_added", "sample_concentration", "ms_concentration", "ms_recovery",
                               "ms_recovery_outside", "msd_concentration", "msd_recovery", "msd_recovery_outside",
                               "rpd", "rpd_outside", "recovery_low", "recovery_high", "rpd_max"});
  const std::string& mask = results.amountMask;
  auto amount = [&](float v) { return Trim(FormatMask(v, mask)); };
  for (const FormIIIRow& r : results.rows) {
    // Limits can be missing as a whole or one by one, so l is tested before its members are read
    // and Limit tests each.
    const std::optional<SpikeLimits>& l = r.limits;
    // The order must match the header's twenty-three names; nothing here checks it.
    out += CsvRecord({Cp437ToUtf8(Trim(s.epaSampleNo)), Trim(s.listCode), s.method, MatrixWord(s.matrixCode),
                      Cp437ToUtf8(Trim(s.dateAnalysed)), Trim(s.sampleQuanFile), Trim(s.spikeQuanFile),
                      Trim(s.duplicateQuanFile), Cp437ToUtf8(Trim(r.line.entry.CompoundName)), s.units,
                      amount(r.line.entry.SpikeConcentration), amount(r.line.sample), amount(r.line.ms),
                      Number(r.line.recovery.msRecovery), YesNo(r.msOutside), amount(r.line.msd),
                      Number(r.line.recovery.msdRecovery), YesNo(r.msdOutside), r.rpd ? Number(*r.rpd) : "",
                      YesNo(r.rpdOutside), l ? Limit(l->recoveryLow) : "", l ? Limit(l->recoveryHigh) : "",
                      l ? Limit(l->rpdMax) : ""});
  }
  return out;
}

std::string FormIIICsvFileName(const std::string& epaSampleNo) {
  std::string name;
  // Bytes above 0x7F fail one of the two comparisons whether char is signed or not. "MW 1/2" gives
  // "FORMIII-MW_1_2.csv".
  for (const char c : Trim(epaSampleNo))
    name += (c > ' ' && c < 0x7F && c != '/' && c != '\\') ? c : '_';
  return "FORMIII-" + name + ".csv";
}

}  // namespace chemrep
