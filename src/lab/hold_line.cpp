// Makes the surrogate hold line of a printed sample from its header and results.
#include "lab/hold_line.h"

#include <algorithm>
#include <string>

#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {

namespace {

// An item as the hold file can hold it: a comma made a point (the file separates its items by commas)
// and a control byte a blank (a line end or an end-of-file mark inside an item would split the line or
// end the file for every reader of it).
std::string HoldItem(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    if (c == ',') c = '.';
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  return s;
}

// Leading and trailing blanks removed, then made a hold item.
std::string Clean(std::string_view text) { return Trim(HoldItem(text)); }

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
    line += HoldItem(*item);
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
