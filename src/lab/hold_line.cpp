// Makes the surrogate hold line of a printed sample from its header and results.
#include "lab/hold_line.h"

#include <algorithm>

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

}  // namespace chemrep
