// A method's surrogate hold file (SURRHOLD.xx, and its archives SR<digits>.xx) read back: the items of
// its lines, and the samples the surrogate report lists.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chemrep {

// The items of a hold line, split at every comma and kept as written (blanks included).
std::vector<std::string_view> SplitHoldItems(std::string_view line);

// The analysis a method's surrogate report names by the fraction type of its surrogate file
// ("GC/MS VOLATILE ORGANICS ANALYSIS" for "V"), or "" for another type.
std::string SurrogateAnalysisTitle(std::string_view fractionType);

// One sample of the hold file: its texts and its recoveries (a recovery the line does not hold is
// missing: nothing is printed for it and the worksheet has no cell).
struct HoldSample {
  std::string sampleNumber, dateAnalysed, analysisTime, dateExtracted, runFile, matrix;
  std::vector<std::optional<double>> recoveries;  // one per surrogate of the report
};
struct HoldFile {
  int surrogates = 0;  // from the first line's item count: at most 20, never below 0
  std::vector<HoldSample> lines;
};

// Reads the lines of a hold file. The number of surrogates is the first line's; a line that holds
// fewer recoveries misses the rest, one with more has the extra ones left out, and blank lines are
// passed over. Recoveries are rounded to whole numbers, a half going up. An empty file has no
// surrogates and no lines.
HoldFile ParseHoldFile(const std::vector<std::string>& lines);

}  // namespace chemrep
