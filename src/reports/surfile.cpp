// Reads the surrogate parameters of a method for the current sample.
#include "reports/surfile.h"

#include "platform/files.h"
#include "quan/parser.h"
#include "shell/errors.h"
#include "shell/program.h"

namespace chemrep {

void LoadSurrogateParameters(Program& p) {
  const std::string path = p.settings.FilesDir + "SURROGAT." + TrimRight(p.sample.ListCode);
  if (ReportIfMissing(p, path)) {
    return;
  }
  RecordFile file(path, 3, RecordFile::Mode::ReadOnly);
  const std::string fraction = Left(file.Read(1), 1);
  // Counts are whole numbers; the range test comes first so that no text overflows a 16-bit count.
  const double standards = Val(file.Read(2));
  const double surrogates = Val(file.Read(3));
  const long standardCount = RoundHalfEven(standards);
  const long surrogateCount = RoundHalfEven(surrogates);
  if (standardCount < 0 || surrogateCount < 0 || surrogateCount > kMaxSurrogates ||
      standardCount > kMaxCompounds) {
    RefuseInput(p, {"Surrogate file counts are out of range!", path,
                    "Internal standards: " + Trim(file.Read(2)) + "   Surrogates: " + Trim(file.Read(3)),
                    "CHEMREP handles 0 to " + std::to_string(kMaxSurrogates) + " surrogates per sample."});
  }
  QuanState& q = p.quan;
  p.sample.FractionType = fraction;
  q.InternalStdCount = static_cast<int16_t>(standardCount);
  q.SurrogateCount = static_cast<int16_t>(surrogateCount);
  for (int k = 1; k <= q.SurrogateCount; ++k) q.SurrogateSpike[k] = Val(file.Read(k + 3));
  file.Close();
}

}  // namespace chemrep
