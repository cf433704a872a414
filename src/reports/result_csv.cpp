// Writes the results of printed reports as CSV files that a LIMS or a spreadsheet reads.
#include "reports/result_csv.h"

#include <vector>

#include "core/name_list.h"
#include "core/program.h"
#include "platform/files.h"
#include "reports/quan_report.h"
#include "text/csv.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

std::string Text(std::string_view bytes) { return Cp437ToUtf8(Trim(bytes)); }

// A file name from the quan file's name: printable characters only, no path separators.
std::string CsvFileName(const std::string& quanFileName) {
  std::string name = TrimRight(quanFileName);
  for (char& c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E) c = '_';
  if (name.empty() || name[0] == '.') name = "RESULTS" + name;
  return name + ".csv";
}

}  // namespace

std::string QuanResultsCsv(const Program& p) {
  const Sample& s = p.sample;
  const QuanState& q = p.quan;
  std::string out = CsvRecord({"lab_sample_number", "client_sample_id", "quan_file", "cas_number", "compound",
                               "value", "flag", "units", "detection_limit", "dilution_factor", "kind",
                               "changed_on_review"});
  RecordFile list(NameListPath(p), kNameListRecord, RecordFile::Mode::ReadOnly);
  const long count = list.Count();
  const int istd = q.InternalStdCount;
  const int firstTarget = istd + q.SurrogateCount + 1;
  for (long r = 1; r <= count; ++r) {
    const NameListEntry record = ParseNameListEntry(list.Read(r));
    const long entry = r - istd;  // the result entry of the compound, from 1
    const bool reported = r > istd && entry <= q.ResultCount;
    const char* kind = r <= istd ? "internal standard" : r < firstTarget ? "surrogate" : "target";
    std::string value, flag, units, limit, changed = "no";
    if (reported) {
      const ResultEntry& e = q.ResultTable[static_cast<size_t>(entry - 1)];
      value = Trim(ReportedValueText(p, static_cast<int>(entry)));
      flag = Text(e.FlagText);
      if (e.ChangedOnReview) changed = "yes";
      units = r < firstTarget ? "percent recovery" : Text(s.ListUnits);
      if (r >= firstTarget) limit = Text(record.Mdl);
    }
    out += CsvRecord({Text(s.LabSampleNumber), Text(s.ClientSampleNumber), Text(s.QuanFileName),
                      Text(record.CasNumber), Text(record.CompoundName), value, flag, units, limit,
                      Text(s.DilutionText), kind, changed});
  }
  return out;
}

std::string WriteQuanResultsCsv(Program& p) {
  return WriteNewFile(p.CsvDir, CsvFileName(p.sample.QuanFileName), QuanResultsCsv(p));
}

void CsvGrid::Label(int row, int column, int, std::string_view text) {
  if (row < 0 || column < 0) return;
  cells_[{row, column}] = Cp437ToUtf8(text);
  rows_ = std::max(rows_, row + 1);
  columns_ = std::max(columns_, column + 1);
}

void CsvGrid::Integer(int row, int column, int width, int16_t value) {
  Label(row, column, width, std::to_string(value));
}

std::string CsvGrid::Bytes() const {
  std::string out;
  for (int row = 0; row < rows_; ++row) {
    std::vector<std::string> fields(static_cast<size_t>(columns_));
    for (int column = 0; column < columns_; ++column)
      if (auto it = cells_.find({row, column}); it != cells_.end()) fields[static_cast<size_t>(column)] = it->second;
    out += CsvRecord(fields);
  }
  return out;
}

}  // namespace chemrep
