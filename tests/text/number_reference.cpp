// The number text as it was first written, with the C library's printf and strtod: the reference the
// faster number text must match character for character. Not used by the program.
#include "text/number_reference.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace chemrep::reference {

namespace {

// A decimal number as its significant digits and a power of ten: value = 0.digits x 10^exp.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading zero; empty for zero
  int exp = 0;
};

// |v| rounded to sig significant digits (1 to 17), trailing zeros dropped.
Decimal ToDecimal(double v, int sig) {
  Decimal d;
  d.negative = std::signbit(v);
  const double a = std::fabs(v);
  if (a == 0.0) return d;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", sig - 1, a);
  // buffer: d[.ddd]e(+|-)xx
  const char* c = buffer;
  for (; *c != 'e' && *c != '\0'; ++c)
    if (*c >= '0' && *c <= '9') d.digits.push_back(*c);
  const int e = (*c == 'e') ? std::atoi(c + 1) : 0;
  d.exp = e + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.exp = 0;
  return d;
}

std::string ExponentDigits(int e, bool padTwo) {
  std::string s = std::to_string(e < 0 ? -e : e);
  if (padTwo && s.size() < 2) s = "0" + s;
  return s;
}

// The text of a decimal without sign: plain digits when they need at most maxPositions digit
// positions, else mantissa and exponent (expChar, signed exponent of at least two digits).
std::string Layout(const Decimal& d, int maxPositions, char expChar) {
  const int n = static_cast<int>(d.digits.size());
  if (n == 0) return "0";
  if (d.exp > 0 && std::max(n, d.exp) <= maxPositions) {
    std::string text;
    if (n <= d.exp) {
      text = d.digits + std::string(d.exp - n, '0');
    } else {
      text = d.digits.substr(0, d.exp) + "." + d.digits.substr(d.exp);
    }
    return text;
  }
  if (d.exp <= 0 && -d.exp + n <= maxPositions) return "." + std::string(-d.exp, '0') + d.digits;
  std::string text(1, d.digits[0]);
  if (n > 1) text += "." + d.digits.substr(1);
  const int e = d.exp - 1;
  text += expChar;
  text += e < 0 ? '-' : '+';
  text += ExponentDigits(e, true);
  return text;
}

// Plain digits of any length (no exponent).
std::string PlainLayout(const Decimal& d) { return Layout(d, INT_MAX / 2, 'E'); }

// Mantissa and exponent without padding or plus sign: 1.235E12, 1.2E-5.
std::string CompactExponentLayout(const Decimal& d) {
  const int n = static_cast<int>(d.digits.size());
  if (n == 0) return "0";
  std::string text(1, d.digits[0]);
  if (n > 1) text += "." + d.digits.substr(1);
  const int e = d.exp - 1;
  text += 'E';
  if (e < 0) text += '-';
  text += ExponentDigits(e, false);
  return text;
}

std::string Signed(const Decimal& d, const std::string& body) {
  return (d.negative && !d.digits.empty() ? "-" : " ") + body;
}

// The shortest digits (at most maxDigits) that read back as v; maxDigits when none shorter does.
template <typename T, typename Parse>
Decimal Shortest(T v, int maxDigits, Parse parse) {
  for (int sig = 1; sig < maxDigits; ++sig) {
    Decimal d = ToDecimal(static_cast<double>(v), sig);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", sig - 1, static_cast<double>(v));
    if (parse(buffer) == v) return d;
  }
  return ToDecimal(static_cast<double>(v), maxDigits);
}

float FiniteSingle(float v) {
  if (std::isnan(v)) return 0.0f;
  if (std::isinf(v)) return v < 0 ? -FLT_MAX : FLT_MAX;
  return v;
}

}  // namespace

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

std::string StrSingle(float v) {
  v = FiniteSingle(v);
  if (v == 0.0f) return " 0";
  const Decimal d = Shortest(v, 7, [](const char* s) { return std::strtof(s, nullptr); });
  return Signed(d, Layout(d, 7, 'E'));
}

std::string StrDouble(double v) {
  if (std::isnan(v)) return " 0";
  if (std::isinf(v)) v = v < 0 ? -DBL_MAX : DBL_MAX;
  if (v == 0.0) return " 0";
  const Decimal d = Shortest(v, 16, [](const char* s) { return std::strtod(s, nullptr); });
  return Signed(d, Layout(d, 16, 'D'));
}

std::string StrSingleFit(float v, size_t width) {
  std::string text = StrSingle(v);
  if (text.size() <= width) return text;
  v = FiniteSingle(v);
  for (int sig = 7; sig >= 1; --sig) {
    const Decimal d = ToDecimal(static_cast<double>(v), sig);
    std::string plain = Signed(d, PlainLayout(d));
    if (plain.size() <= width) return plain;
    std::string shortExp = Signed(d, CompactExponentLayout(d));
    if (shortExp.size() <= width) return shortExp;
  }
  return text.substr(0, width);  // only for a width too small for any number
}

std::string FormatMask(double v, std::string_view mask) {
  int before = 0, after = 0;
  bool point = false;
  for (char c : mask) {
    if (c == '.') {
      point = true;
    } else if (c == '#') {
      (point ? after : before)++;
    }
  }
  if (!std::isfinite(v)) return std::string("%") + (std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF"));

  Decimal d = ToDecimal(v, 15);
  // Round half away from zero to `after` decimals: keep the digits before that place.
  const int keep = d.exp + after;
  if (!d.digits.empty() && keep < static_cast<int>(d.digits.size())) {
    if (keep < 0) {
      d.digits.clear();
    } else {
      const bool up = d.digits[keep] >= '5';
      d.digits.resize(keep);
      if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
          ++d.digits[i];
        } else {
          d.digits.insert(d.digits.begin(), '1');
          ++d.exp;
        }
      }
      while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    }
  }
  if (d.digits.empty()) d.negative = false;

  // Digit at decimal position q (q = 1 is the first digit before the point, q = 0 the first after).
  auto digitAt = [&](int index) -> char {
    return (index >= 0 && index < static_cast<int>(d.digits.size())) ? d.digits[index] : '0';
  };
  std::string whole;
  if (!d.digits.empty() && d.exp > 0)
    for (int i = 0; i < d.exp; ++i) whole.push_back(digitAt(i));
  std::string fraction;
  for (int i = 0; i < after; ++i) fraction.push_back(d.digits.empty() ? '0' : digitAt(d.exp + i));

  const std::string sign = d.negative ? "-" : "";
  const std::string tail = point ? "." + fraction : "";
  if (static_cast<int>(sign.size() + whole.size()) > before) return "%" + sign + whole + tail;
  if (whole.empty() && static_cast<int>(sign.size()) < before) whole = "0";
  const std::string body = sign + whole;
  return std::string(before - body.size(), ' ') + body + tail;
}

}  // namespace chemrep::reference
