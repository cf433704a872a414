// Makes the CSV rows of a printed quantitation report from the sample's header and results.
#include "lab/result_rows.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/csv.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {

namespace {

std::string_view Trimmed(std::string_view bytes) {
  const size_t first = bytes.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return bytes.substr(first, bytes.find_last_not_of(' ') - first + 1);
}

// The fields of one CSV record, written straight into the file's text.
class RecordWriter {
 public:
  explicit RecordWriter(std::string& out) : out_(out) {}

  // A field of text as it is.
  RecordWriter& operator<<(std::string_view text) {
    Separate();
    AppendCsvField(out_, text);
    return *this;
  }

  // A field of the sample's or name list's fixed-width code page 437 bytes: trimmed, in UTF-8.
  RecordWriter& Bytes(std::string_view bytes) {
    Separate();
    AppendCp437CsvField(out_, Trimmed(bytes));
    return *this;
  }

  // Fields already in CSV form (their commas included).
  RecordWriter& Raw(std::string_view csv) {
    Separate();
    out_ += csv;
    return *this;
  }

  void End() {
    out_ += "\r\n";
    first_ = true;
  }

 private:
  void Separate() {
    if (!first_) out_ += ',';
    first_ = false;
  }

  std::string& out_;
  bool first_ = true;
};

}  // namespace

std::string QuanResultsCsv(const Sample& s, const Results& results, const ReportOptions& options,
                           const std::string& method, const std::string& holdingTime,
                           const std::vector<JudgedValue>& qc) {
  static constexpr std::string_view kHeader[] = {
      "lab_sample_number", "client_sample_id", "quan_file", "run_file", "method", "matrix", "date_received",
      "date_sampled", "date_extracted", "date_analysed", "analysis_time", "cas_number", "compound", "value",
      "nondetect_limit", "flag", "detect_flag", "units", "detection_limit", "dilution_factor", "kind",
      "changed_on_review", "holding_time", "qc_limits", "qc_status"};
  std::string out;
  out.reserve(512 + results.compounds.size() * 256);
  RecordWriter record(out);
  for (std::string_view name : kHeader) record << name;
  record.End();

  // The sample's own fields are the same on every row: written once, copied to each.
  std::string sampleFields;
  RecordWriter leading(sampleFields);
  leading.Bytes(s.LabSampleNumber)
      .Bytes(s.ClientSampleNumber)
      .Bytes(s.QuanFileName)
      .Bytes(s.RunFileName)
      << method << MatrixWord(Trim(s.MatrixCode));
  leading.Bytes(s.DateReceived).Bytes(s.DateSampled).Bytes(s.DateExtracted).Bytes(s.DateAnalysed).Bytes(s.AnalysisTime);
  std::string dilution;
  RecordWriter(dilution).Bytes(s.DilutionText);
  std::string holding;
  RecordWriter(holding) << holdingTime;

  const int istd = results.InternalStdCount;
  const long count = static_cast<long>(results.compounds.size());
  // What many rows share is made once: the target values' mask, and the units field of each kind of
  // compound (a compound's units depend on its kind alone).
  const std::string targetMask = TargetMask(results);
  std::array<std::optional<std::string>, static_cast<size_t>(CompoundKind::Tic) + 1> unitsFields;
  std::string value;                // the text of valueOf through valueMask
  std::optional<double> valueOf;
  std::string_view valueMask;
  for (long r = 1; r <= count; ++r) {
    const ResultEntry& e = results.compounds[static_cast<size_t>(r - 1)];
    const std::string_view kind = e.kind == CompoundKind::InternalStandard ? "internal standard"
                                  : e.kind == CompoundKind::Surrogate      ? "surrogate"
                                                                           : "target";
    const bool reported = e.kind != CompoundKind::InternalStandard;
    const bool target = e.kind == CompoundKind::Target;
    // The value as the report prints it (ReportedValueText), trimmed. Targets not detected at one limit
    // follow one another: the text of the row before serves again for the same value and mask.
    if (reported) {
      const std::string_view mask = ReportedValueMask(results, static_cast<int>(r - istd), targetMask);
      if (!(valueOf && std::bit_cast<uint64_t>(*valueOf) == std::bit_cast<uint64_t>(e.Value) && valueMask == mask)) {
        value.clear();
        AppendMask(value, e.Value, mask);
        valueOf = e.Value;
        valueMask = mask;
      }
    }
    const std::string_view shown = reported ? Trimmed(value) : std::string_view();
    const std::string* units = nullptr;
    if (reported) {
      std::optional<std::string>& field = unitsFields[static_cast<size_t>(e.kind)];
      if (!field) RecordWriter(field.emplace()).Bytes(UnitsOf(results, e, s, options));
      units = &*field;
    }
    std::string qcLimits;
    std::string_view qcStatus;
    for (const JudgedValue& j : qc)
      if (j.entry == r && j.finding.kind == QcKind::Surrogate) {
        qcLimits = FrozenLimitsText(j.finding.limits);
        qcStatus = QcStatusWord(j.finding.outside);
      }
    // A target not detected has its limit apart from the measured values: a limit is never read as one.
    const bool nondetect = target && e.NotDetected;
    record.Raw(sampleFields).Bytes(e.ListCasNumber).Bytes(e.CompoundName);
    record << (nondetect ? std::string_view() : shown) << (nondetect ? shown : std::string_view());
    if (reported)
      record.Bytes(e.FlagText);
    else
      record << "";
    record << (target ? (e.NotDetected ? "N" : "Y") : "");
    if (units)
      record.Raw(*units);
    else
      record << "";
    if (target)
      record.Bytes(e.Mdl);
    else
      record << "";
    record.Raw(dilution) << kind << (reported && e.ChangedOnReview ? "yes" : "no");
    record.Raw(holding) << qcLimits << qcStatus;
    record.End();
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
