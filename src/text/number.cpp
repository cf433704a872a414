// Reads and writes numbers the way the laboratory's files, screens and printed reports hold them.
#include "text/number.h"

#include <cmath>
#include <cstdlib>

namespace chemrep {

double Val(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  size_t end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j, ++expDigits;
    if (expDigits > 0) end = j;
  }
  std::string number(text.substr(start, end - start));
  for (char& c : number)
    if (c == 'd' || c == 'D') c = 'e';
  double v = std::strtod(number.c_str(), nullptr);
  if (!std::isfinite(v)) return 0.0;
  return v;
}

double Int(double v) { return std::floor(v); }

long RoundHalfEven(double v) { return static_cast<long>(std::nearbyint(v)); }

std::string StrInt(long v) { return v < 0 ? std::to_string(v) : " " + std::to_string(v); }

}  // namespace chemrep
