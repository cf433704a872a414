// The current sample's data: blanked at program start; the factors typed for it.
#include "core/sample.h"

#include <cfloat>
#include <cmath>

#include "core/program.h"
#include "text/fixed.h"

namespace chemrep {

void BlankSample(Program& p) {
  Sample& s = p.sample;
  s = Sample{};
  s.QuanFileName = Blanks(14);
  s.ListCode = Blanks(2);
  s.NameListFile = Blanks(14);
  s.FractionType = Blanks(1);
  s.ClientName = Blanks(30);
  s.LabSampleNumber = Blanks(14);
  s.ClientSampleNumber = Blanks(24);
  s.DateReceived = Blanks(10);
  s.DateSampled = Blanks(10);
  s.DateExtracted = Blanks(10);
  s.DateAnalysed = Blanks(10);
  s.MatrixCode = Blanks(1);
  s.AirMatrix = Blanks(14);
  s.AirUnits = Blanks(32);
  s.ListUnits = Blanks(32);
  p.quan = QuanState{};
  p.epa = EpaFields{};
}

// Factors are single-precision reals: a number at or below 0, one past the single-precision range,
// or one so small that it becomes 0 would print every result as an overflow or as 0.
float FactorOf(double value, float multiplier) {
  if (!(value > 0.0) || value > FLT_MAX) return 0.0f;
  const float factor = static_cast<float>(value) * multiplier;
  return std::isfinite(factor) ? factor : 0.0f;
}

}  // namespace chemrep
