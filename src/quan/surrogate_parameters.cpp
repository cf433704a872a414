// Reads the surrogate parameters of a method for the current sample.
#include "quan/surrogate_parameters.h"

#include "core/error_window.h"
#include "core/program.h"
#include "platform/files.h"
#include "text/fixed.h"
#include "text/number.h"

namespace chemrep {

void LoadSurrogateParameters(Program& p) {
  const std::string path = p.settings.FilesDir + "SURROGAT." + TrimRight(p.sample.ListCode);
  if (ReportIfMissing(p, path)) {
    return;
  }
  const RecordImage file = p.referenceFiles.Records(path, 3);
  const std::string fraction = Left(file.Read(1), 1);
  // Counts are rounded to whole numbers with a half going up, as the surrogate file dialogue rounds
  // the count it writes amounts for. The range test is made on the rounded reals, so that no text
  // overflows a 16-bit count.
  const double standards = Int(Val(file.Read(2)) + 0.5);
  const double surrogates = Int(Val(file.Read(3)) + 0.5);
  if (standards < 0 || surrogates < 0 || surrogates > kMaxSurrogates || standards > kMaxCompounds) {
    RefuseInput({"Surrogate file counts are out of range!", path,
                 "Internal standards: " + Trim(file.Read(2)) + "   Surrogates: " + Trim(file.Read(3)),
                 "CHEMREP handles 0 to " + std::to_string(kMaxSurrogates) + " surrogates per sample."});
  }
  QuanState& q = p.quan;
  p.sample.FractionType = fraction;
  q.InternalStdCount = static_cast<int16_t>(standards);
  q.SurrogateCount = static_cast<int16_t>(surrogates);
  for (int k = 1; k <= q.SurrogateCount; ++k) q.SurrogateSpike[static_cast<size_t>(k - 1)] = Val(file.Read(k + 3));
}

}  // namespace chemrep
