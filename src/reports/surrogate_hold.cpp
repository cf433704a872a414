// Appends the sample's surrogate recoveries to the surrogate hold file.
#include "reports/surrogate_hold.h"

#include <algorithm>

#include "core/program.h"
#include "platform/files.h"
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

// An unknown code gives an empty word; the item stays in the line, so the recoveries after it keep
// their positions.
std::string MatrixWord(const std::string& code) {
  if (code == "A") return "air";
  if (code == "W") return "water";
  if (code == "S") return "soil";
  return "";
}

}  // namespace

std::string SurrogateHoldFile(const Program& p) {
  return p.settings.FilesDir + "SURRHOLD." + TrimRight(p.sample.ListCode);
}

void AppendSurrogateHold(Program& p) { AppendHoldLine(p, PrepareSurrogateHold(p)); }

void AppendHoldLine(const Program& p, const std::string& line) {
  // An empty line is how PrepareSurrogateHold says that there is nothing to store.
  if (!line.empty()) AppendToFile(SurrogateHoldFile(p), line);
}

std::string PrepareSurrogateHold(Program& p) {
  const QuanState& q = p.quan;
  // The surrogates are read from the front of the result table, so fewer results than surrogates
  // means that they are not all there.
  if (q.SurrogateCount <= 0 || q.ResultCount < q.SurrogateCount) return {};
  Sample& s = p.sample;
  s.LabSampleNumber = Clean(s.LabSampleNumber);
  s.DateExtracted = Clean(s.DateExtracted);
  std::string line(1, ' ');
  // The 6 counts the items before the recoveries: the five texts of the loop below and the matrix
  // word. A sample with 3 surrogates starts its line with " 9 ,".
  line += std::to_string(q.SurrogateCount + 6);
  line += " ,";
  for (const std::string* item : {&s.LabSampleNumber, &s.DateAnalysed, &s.AnalysisTime, &s.DateExtracted,
                                  &s.RunFileName}) {
    line += *item;
    line += ',';
  }
  line += MatrixWord(Upper(Left(s.MatrixCode, 1)));
  // The surrogates are the first results.
  const int count = std::min<int>(q.SurrogateCount, kMaxSurrogates);
  // Each comma goes before its recovery, so the line ends without a trailing one.
  for (int k = 0; k < count; ++k) {
    line += ',';
    line += Right(StrDouble(q.ResultTable[static_cast<size_t>(k)].Value), 4);
  }
  line += "\r\n";
  return line;
}

}  // namespace chemrep
