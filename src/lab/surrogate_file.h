// The surrogate file of a method (SURROGAT.xx): its fraction type, how many internal standards and
// surrogates lead its name lists, and the amount each surrogate is spiked at.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace chemrep {

constexpr size_t kSurrogateRecord = 3;
constexpr int kMaxSurrogates = 20;

struct SurrogateFile {
  std::string FractionType;  // 1: "V" volatiles, "B" semivolatiles, "G" GC
  int InternalStdCount = 0;
  int SurrogateCount = 0;
  std::vector<double> SurrogateSpike;  // surrogate k (from 1) is SurrogateSpike[k - 1]
};

// True for a volatiles method ("V"): its data sheet asks for the column, not for extraction and pH.
inline bool IsVolatileFraction(std::string_view fractionType) {
  return !fractionType.empty() && fractionType[0] == 'V';
}

// "SURROGAT." + the list code.
std::string SurrogateFileName(std::string_view listCode);

// The file's 3-byte records: the fraction type (record 1), the internal standard count (2), the
// surrogate count (3) and the spike of each surrogate (4 on). Counts are rounded to whole numbers with
// a half going up; a file whose counts are negative, declare more than 20 surrogates or more than 120
// internal standards is refused (LabFault) naming `path`.
SurrogateFile ParseSurrogateFile(const std::string& bytes, const std::string& path);

// A name list must fit the quantitation tables and hold every internal standard and surrogate the
// surrogate file declares: else refused (LabFault) naming `path`. An empty list (a missing one) fits.
void RefuseUnfitList(long listCount, const SurrogateFile& surrogates, const std::string& path);

}  // namespace chemrep
