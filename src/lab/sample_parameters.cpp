// The factors of a sample, as typed numbers become single-precision factors.
#include "lab/sample_parameters.h"

#include <cfloat>
#include <cmath>

#include "text/fixed.h"

namespace chemrep {

// Factors are single-precision reals: a number at or below 0, one past the single-precision range,
// or one so small that it becomes 0 would print every result as an overflow or as 0.
float FactorOf(double value, float multiplier) {
  if (!(value > 0.0) || value > FLT_MAX) return 0.0f;
  const float factor = static_cast<float>(value) * multiplier;
  return std::isfinite(factor) ? factor : 0.0f;
}

float DryWeightFactor(double percent) { return static_cast<float>(1.0 / (1.0 - percent / 100.0)); }

bool MeansNotApplicable(std::string_view answer) {
  const std::string word = Upper(Trim(answer));
  return word == "N/A" || word == "NA";
}

std::string MatrixWord(std::string_view code) {
  if (code == "A") return "air";
  if (code == "W") return "water";
  if (code == "S") return "soil";
  return "";
}

}  // namespace chemrep
