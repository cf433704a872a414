// Reads the surrogate parameters of a method from its surrogate file.
#include "lab/surrogate_file.h"

#include "lab/lab_fault.h"
#include "lab/name_list.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/records.h"

namespace chemrep {

std::string SurrogateFileName(std::string_view listCode) { return "SURROGAT." + std::string(listCode); }

SurrogateFile ParseSurrogateFile(const std::string& bytes, const std::string& path) {
  const RecordImage file(bytes, kSurrogateRecord);
  // The range test is made on the rounded reals, so that no text overflows a count.
  const double standards = Int(Val(file.Read(2)) + 0.5);
  const double surrogates = Int(Val(file.Read(3)) + 0.5);
  // The limits are tested while the counts are still doubles, because converting one beyond the
  // range of int is undefined. The conversions below rely on Refuse leaving the function with its
  // LabFault.
  if (standards < 0 || surrogates < 0 || surrogates > kMaxSurrogates || standards > kMaxCompounds) {
    Refuse({"Surrogate file counts are out of range!", path,
            "Internal standards: " + Trim(file.Read(2)) + "   Surrogates: " + Trim(file.Read(3)),
            "CHEMREP handles 0 to " + std::to_string(kMaxSurrogates) + " surrogates per sample."});
  }
  SurrogateFile s;
  s.FractionType = Left(file.Read(1), 1);
  s.InternalStdCount = static_cast<int>(standards);
  s.SurrogateCount = static_cast<int>(surrogates);
  // Surrogate 1 is in record 4, hence k + 3; a file declaring 2 surrogates has records 4 and 5
  // read. The amounts are stored without a check, a zero included.
  for (int k = 1; k <= s.SurrogateCount; ++k) s.SurrogateSpike.push_back(Val(file.Read(k + 3)));
  return s;
}

void RefuseUnfitList(long count, const SurrogateFile& surrogates, const std::string& path) {
  if (count > kMaxCompounds)
    Refuse({"Name list has " + std::to_string(count) + " compounds - too many!", path,
            "CHEMREP handles at most " + std::to_string(kMaxCompounds) + " compounds in a list.",
            "The sample was not computed."});
  // The internal standards and surrogates lead the list, so it must be at least as long as both
  // together: with 4 and 6 declared, 9 compounds are refused and 10 pass, even though no target is
  // left.
  const long needed = static_cast<long>(surrogates.InternalStdCount) + surrogates.SurrogateCount;
  // The test for a count above 0 lets an empty list through, whatever the surrogate file declares.
  if (count > 0 && count < needed)
    Refuse({"Name list is shorter than its surrogate file says!", path,
            "It has " + std::to_string(count) + " compounds; the surrogate file needs " +
                std::to_string(surrogates.InternalStdCount) + " + " + std::to_string(surrogates.SurrogateCount) + ".",
            "The sample was not computed."});
}

}  // namespace chemrep
