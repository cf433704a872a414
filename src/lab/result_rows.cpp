// Makes the CSV rows of a printed quantitation report from the sample's header and results.
#include "lab/result_rows.h"

#include <utility>

#include "text/csv.h"
#include "text/fixed.h"

namespace chemrep {

namespace {

std::string Text(std::string_view bytes) { return Cp437ToUtf8(Trim(bytes)); }

}  // namespace

std::string QuanResultsCsv(const Sample& s, const Results& results, const ReportOptions& options,
                           const std::string& method, const std::string& holdingTime,
                           const std::vector<JudgedValue>& qc) {
  std::string out = CsvRecord({"lab_sample_number", "client_sample_id", "quan_file", "run_file", "method", "matrix",
                               "date_received", "date_sampled", "date_extracted", "date_analysed", "analysis_time",
                               "cas_number", "compound", "value", "nondetect_limit", "flag", "detect_flag", "units",
                               "detection_limit", "dilution_factor", "kind", "changed_on_review", "holding_time",
                               "qc_limits", "qc_status"});
  const int istd = results.InternalStdCount;
  const long count = static_cast<long>(results.compounds.size());
  for (long r = 1; r <= count; ++r) {
    const ResultEntry& e = results.compounds[static_cast<size_t>(r - 1)];
    const char* kind = e.kind == CompoundKind::InternalStandard ? "internal standard"
                       : e.kind == CompoundKind::Surrogate      ? "surrogate"
                                                                : "target";
    std::string value, nondetectLimit, flag, detected, unitsText, limit, changed = "no";
    if (e.kind != CompoundKind::InternalStandard) {
      value = Trim(ReportedValueText(results, static_cast<int>(r - istd)));
      flag = Text(e.FlagText);
      if (e.ChangedOnReview) changed = "yes";
      unitsText = Text(UnitsOf(results, e, s, options));
    }
    std::string qcLimits, qcStatus;
    for (const JudgedValue& j : qc)
      if (j.entry == r && j.finding.kind == QcKind::Surrogate) {
        qcLimits = FrozenLimitsText(j.finding.limits);
        qcStatus = QcStatusWord(j.finding.outside);
      }
    if (e.kind == CompoundKind::Target) {
      limit = Text(e.Mdl);
      detected = e.NotDetected ? "N" : "Y";
      // A limit is never read as a measured value.
      if (e.NotDetected) std::swap(value, nondetectLimit);
    }
    out += CsvRecord({Text(s.LabSampleNumber), Text(s.ClientSampleNumber), Text(s.QuanFileName), Text(s.RunFileName),
                      method, MatrixWord(Trim(s.MatrixCode)), Text(s.DateReceived), Text(s.DateSampled),
                      Text(s.DateExtracted), Text(s.DateAnalysed), Text(s.AnalysisTime), Text(e.ListCasNumber),
                      Text(e.CompoundName), value, nondetectLimit, flag, detected, unitsText, limit,
                      Text(s.DilutionText), kind, changed, holdingTime, qcLimits, qcStatus});
  }
  return out;
}

std::string CsvFileName(const std::string& quanFileName) {
  std::string name = TrimRight(quanFileName);
  for (char& c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E) c = '_';
  if (name.empty() || name[0] == '.') name = "RESULTS" + name;
  return name + ".csv";
}

}  // namespace chemrep
