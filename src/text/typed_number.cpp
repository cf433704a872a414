// Reading typed answers as whole or decimal numbers.
#include "text/typed_number.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace chemrep {
namespace {

// Checks a typed answer with one index that moves left to right over sign, digits, point and
// exponent, and converts it only if the index reaches the end. strtod therefore never meets the
// hexadecimal, inf or nan forms it would also accept.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipDigits(std::string_view text, size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

}  // namespace

std::optional<double> ReadNumber(std::string_view answer, NumberKind kind) {
  const size_t first = answer.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  const std::string_view text = answer.substr(first, answer.find_last_not_of(" \t") - first + 1);

  size_t i = 0;
  if (text[i] == '+' || text[i] == '-') ++i;
  const size_t intStart = i;
  i = SkipDigits(text, i);
  size_t digits = i - intStart;
  if (kind == NumberKind::Decimal) {
    if (i < text.size() && text[i] == '.') {
      const size_t fracStart = ++i;
      i = SkipDigits(text, i);
      digits += i - fracStart;
    }
    if (digits > 0 && i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
      ++i;
      if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
      const size_t expStart = i;
      i = SkipDigits(text, i);
      if (i == expStart) return std::nullopt;
    }
  }
  // "1." and ".5" pass with one digit each, while "+", "." and "1,5" end here.
  if (digits == 0 || i != text.size()) return std::nullopt;

  std::string number(text);
  // strtod knows no D exponent, so "1D3" becomes "1e3" and gives 1000.
  for (char& c : number)
    if (c == 'D' || c == 'd') c = 'e';
  const double value = std::strtod(number.c_str(), nullptr);
  // "1e999" is well formed but overflows to infinity.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace chemrep
