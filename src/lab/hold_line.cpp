// Makes the surrogate hold line and the CSV rows of a printed sample from its results.
#include "lab/hold_line.h"

#include <algorithm>

#include "text/csv.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {

namespace {

// Leading and trailing blanks removed, commas made points: the hold file separates items by commas.
std::string Clean(std::string_view text) {
  std::string s = Trim(text);
  std::replace(s.begin(), s.end(), ',', '.');
  return s;
}

std::string Text(std::string_view bytes) { return Cp437ToUtf8(Trim(bytes)); }

}  // namespace

std::string SurrogateHoldFileName(std::string_view listCode) { return "SURRHOLD." + std::string(listCode); }

bool LeavesHoldLine(const Results& results) {
  return results.SurrogateCount > 0 && results.ResultCount() >= results.SurrogateCount;
}

Sample CleanedForHold(const Sample& header) {
  Sample s = header;
  s.LabSampleNumber = Clean(s.LabSampleNumber);
  s.DateExtracted = Clean(s.DateExtracted);
  return s;
}

std::string HoldLine(const Sample& s, const Results& results) {
  if (!LeavesHoldLine(results)) return {};
  std::string line(1, ' ');
  line += std::to_string(results.SurrogateCount + 6);
  line += " ,";
  for (const std::string* item : {&s.LabSampleNumber, &s.DateAnalysed, &s.AnalysisTime, &s.DateExtracted,
                                  &s.RunFileName}) {
    line += *item;
    line += ',';
  }
  line += MatrixWord(Upper(Left(s.MatrixCode, 1)));
  // The surrogates are the first results.
  const int count = std::min(results.SurrogateCount, 20);
  for (int k = 1; k <= count; ++k) {
    line += ',';
    line += Right(StrDouble(results.Reported(k).Value), 4);
  }
  line += "\r\n";
  return line;
}

std::string QuanResultsCsv(const Sample& s, const Results& results, const ReportOptions& options) {
  std::string out = CsvRecord({"lab_sample_number", "client_sample_id", "quan_file", "cas_number", "compound",
                               "value", "flag", "units", "detection_limit", "dilution_factor", "kind",
                               "changed_on_review"});
  const int istd = results.InternalStdCount;
  const long count = static_cast<long>(results.compounds.size());
  for (long r = 1; r <= count; ++r) {
    const ResultEntry& e = results.compounds[static_cast<size_t>(r - 1)];
    const char* kind = e.kind == CompoundKind::InternalStandard ? "internal standard"
                       : e.kind == CompoundKind::Surrogate      ? "surrogate"
                                                                : "target";
    std::string value, flag, unitsText, limit, changed = "no";
    if (e.kind != CompoundKind::InternalStandard) {
      value = Trim(ReportedValueText(results, static_cast<int>(r - istd)));
      flag = Text(e.FlagText);
      if (e.ChangedOnReview) changed = "yes";
      unitsText = Text(UnitsOf(results, e, s, options));
      if (e.kind == CompoundKind::Target) limit = Text(e.Mdl);
    }
    out += CsvRecord({Text(s.LabSampleNumber), Text(s.ClientSampleNumber), Text(s.QuanFileName),
                      Text(e.ListCasNumber), Text(e.CompoundName), value, flag, unitsText, limit,
                      Text(s.DilutionText), kind, changed});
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
