// Reads and writes numbers the way the laboratory's files, screens and printed reports hold them.
#include "text/number.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <ostream>
#include <type_traits>

#include "text/fixed.h"

namespace chemrep {

namespace {

// A decimal number as its significant digits and a power of ten: value = 0.digits x 10^exp.
struct Decimal {
  bool negative = false;
  char digits[24] = {};  // no leading zero, no trailing zero; none for zero
  int count = 0;
  int exp = 0;
  std::string_view Digits() const { return {digits, static_cast<size_t>(count)}; }
  char At(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }
};

// The powers of ten that are exact doubles.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The decimal n x 10^-places (n a whole number, not 0) as its digits and power of ten.
Decimal FromWhole(uint64_t n, int places, bool negative) {
  Decimal d;
  d.negative = negative;
  char reversed[24];
  int length = 0;
  for (; n > 0; n /= 10) reversed[length++] = static_cast<char>('0' + n % 10);
  d.exp = length - places;
  int first = 0;  // trailing zeros are dropped
  while (first < length && reversed[first] == '0') ++first;
  for (int i = length - 1; i >= first; --i) d.digits[d.count++] = reversed[i];
  return d;
}

// The digits and power of ten of scientific text "d[.ddd]e(+|-)xx" written for a magnitude.
Decimal FromScientific(const char* text, const char* end, bool negative) {
  Decimal d;
  d.negative = negative;
  const char* c = text;
  for (; c < end && *c != 'e'; ++c)
    if (*c >= '0' && *c <= '9' && d.count < static_cast<int>(sizeof d.digits)) d.digits[d.count++] = *c;
  int e = 0;
  if (c < end) {
    ++c;
    const bool minus = c < end && *c == '-';
    if (c < end && (*c == '-' || *c == '+')) ++c;
    for (; c < end; ++c) e = e * 10 + (*c - '0');
    if (minus) e = -e;
  }
  d.exp = e + 1;
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  if (d.count == 0) d.exp = 0;
  return d;
}

// |v| rounded to sig significant digits (1 to 17), trailing zeros dropped; the rounding is the exact
// one of the binary value, a half going to the even digit.
Decimal ToDecimal(double v, int sig) {
  const double a = std::fabs(v);
  if (a == 0.0) {
    Decimal zero;
    zero.negative = std::signbit(v);
    return zero;
  }
  char buffer[40];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific, sig - 1);
  return FromScientific(buffer, r.ptr, std::signbit(v));
}

// True when v rounded to sig significant digits reads back as v.
template <typename T>
bool RoundTrips(T a, int sig) {
  char buffer[40];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(a), std::chars_format::scientific, sig - 1);
  T back{};
  std::from_chars(buffer, r.ptr, back, std::chars_format::scientific);
  return back == a;
}

// The fewest digits (at most maxDigits) whose rounding of v reads back as v; maxDigits when none
// fewer do. No rounding with fewer digits than the shortest text can read back, so the search
// starts there. The shortest text may pick other digits than the rounding does (the rounding
// interval is narrower below a power of two), so the rounding itself is what is checked.
template <typename T>
Decimal Shortest(T v, int maxDigits) {
  const T a = v < 0 ? -v : v;
  char buffer[40];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific);
  const Decimal shortest = FromScientific(buffer, r.ptr, v < 0);
  if (shortest.count >= maxDigits) return ToDecimal(static_cast<double>(v), maxDigits);
  // For single precision the shortest text of fewer than seven digits is that rounding, for every
  // value (this was checked over all of them), so it need not be made again.
  if constexpr (std::is_same_v<T, float>)
    if (maxDigits <= 7) return shortest;
  // Mostly the rounding is the shortest text itself, which reads back by its making.
  const Decimal rounded = ToDecimal(static_cast<double>(v), shortest.count);
  if (rounded.exp == shortest.exp && rounded.Digits() == shortest.Digits()) return rounded;
  for (int sig = shortest.count; sig < maxDigits; ++sig)
    if (RoundTrips(a, sig)) return ToDecimal(static_cast<double>(v), sig);
  return ToDecimal(static_cast<double>(v), maxDigits);
}

// |v| rounded to 15 significant digits. When the shortest text that reads back as v has at most 15
// digits it is that rounding: it lies within half a unit of the last of 17 digits of v, far nearer
// than any other number of 15 digits.
Decimal FifteenDigits(double v) {
  const double a = std::fabs(v);
  if (a == 0.0 || !std::isfinite(a)) return ToDecimal(v, 15);
  // Most values a report prints are decimals of a few places (whole numbers, values rounded by
  // magnitude): a decimal n x 10^-k of at most 15 digits whose double is v is v's shortest text, as
  // no other decimal of 15 digits or fewer lies within a double's spacing of it.
  for (int k = 0; k <= 6; ++k) {
    const double n = std::nearbyint(a * kPowersOfTen[k]);
    if (n >= 1e15) break;
    if (n >= 1 && n / kPowersOfTen[k] == a) return FromWhole(static_cast<uint64_t>(n), k, std::signbit(v));
  }
  char buffer[40];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific);
  const Decimal shortest = FromScientific(buffer, r.ptr, std::signbit(v));
  return shortest.count <= 15 ? shortest : ToDecimal(v, 15);
}

// A few characters of number text on the stack, for a number that is read and not kept as text.
class SmallText {
 public:
  void operator+=(char c) {
    if (size_ < sizeof data_) data_[size_++] = c;
  }
  void operator+=(std::string_view text) {
    for (const char c : text) *this += c;
  }
  void append(size_t n, char c) {
    for (size_t i = 0; i < n; ++i) *this += c;
  }
  void append(const char* first, const char* last) { *this += std::string_view(first, static_cast<size_t>(last - first)); }
  size_t size() const { return size_; }

 private:
  char data_[40];
  size_t size_ = 0;
};

template <typename Out>
void AppendExponent(Out& out, int e, bool padTwo) {
  char buffer[12];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, e < 0 ? -e : e);
  if (padTwo && r.ptr - buffer < 2) out += '0';
  out.append(buffer, r.ptr);
}

// The text of a decimal without sign: plain digits when they need at most maxPositions digit
// positions, else mantissa and exponent (expChar, signed exponent of at least two digits).
template <typename Out>
void AppendLayout(Out& out, const Decimal& d, int maxPositions, char expChar) {
  const int n = d.count;
  const std::string_view digits = d.Digits();
  if (n == 0) {
    out += '0';
    return;
  }
  if (d.exp > 0 && std::max(n, d.exp) <= maxPositions) {
    if (n <= d.exp) {
      out += digits;
      out.append(static_cast<size_t>(d.exp - n), '0');
    } else {
      out += digits.substr(0, static_cast<size_t>(d.exp));
      out += '.';
      out += digits.substr(static_cast<size_t>(d.exp));
    }
    return;
  }
  if (d.exp <= 0 && -d.exp + n <= maxPositions) {
    out += '.';
    out.append(static_cast<size_t>(-d.exp), '0');
    out += digits;
    return;
  }
  out += digits[0];
  if (n > 1) {
    out += '.';
    out += digits.substr(1);
  }
  const int e = d.exp - 1;
  out += expChar;
  out += e < 0 ? '-' : '+';
  AppendExponent(out, e, true);
}

// Mantissa and exponent without padding or plus sign: 1.235E12, 1.2E-5.
void AppendCompactExponent(std::string& out, const Decimal& d) {
  const int n = d.count;
  if (n == 0) {
    out += '0';
    return;
  }
  out += d.digits[0];
  if (n > 1) {
    out += '.';
    out += d.Digits().substr(1);
  }
  const int e = d.exp - 1;
  out += 'E';
  if (e < 0) out += '-';
  AppendExponent(out, e, false);
}

// The sign position: a minus for a negative number that is not zero, else a blank.
std::string SignedStart(const Decimal& d) {
  std::string out;  // short enough to be kept without an allocation
  out += d.negative && d.count > 0 ? '-' : ' ';
  return out;
}

float FiniteSingle(float v) {
  if (std::isnan(v)) return 0.0f;
  if (std::isinf(v)) return v < 0 ? -FLT_MAX : FLT_MAX;
  return v;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when a number of digits, point and exponent (a letter, a sign, digits) is below 1: its first
// digit that is not 0 stands at a negative power of ten. An exponent too long to count is held at a
// billion, far past any double.
bool BelowOne(std::string_view number) {
  long place = 0;  // the power of ten of the first digit not 0, before the exponent
  bool found = false, point = false;
  size_t i = 0;
  for (; i < number.size(); ++i) {
    const char c = number[i];
    if (c == '.') {
      point = true;
    } else if (IsDigit(c)) {
      if (!found && c != '0') {
        found = true;
        place = point ? place - 1 : 0;
      } else if (found && !point) {
        ++place;
      } else if (!found && point) {
        --place;
      }
    } else {
      break;
    }
  }
  long exponent = 0;
  if (i < number.size()) {
    ++i;
    const bool minus = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    for (; i < number.size() && IsDigit(number[i]); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), 1'000'000'000L);
    if (minus) exponent = -exponent;
  }
  return found && place + exponent < 0;
}

// Digits, point and exponent (E, D or none) of a number as whole digits m and a power of ten e.
// When m and 10^|e| are both exact doubles (m below 2^53, |e| at most 22), m * 10^e or m / 10^-e is
// one correctly rounded operation, the nearest double to the number: the same as a full reading.
bool ReadShortNumber(std::string_view number, double& v) {
  uint64_t m = 0;
  int digits = 0, scale = 0;
  size_t i = 0;
  bool point = false;
  for (; i < number.size(); ++i) {
    const char c = number[i];
    if (c == '.') {
      point = true;
      continue;
    }
    if (!IsDigit(c)) break;
    if (m == 0 && c == '0') {
      if (point) --scale;  // leading zeros count only for the place of the point
      continue;
    }
    if (++digits > 15) return false;
    m = m * 10 + static_cast<uint64_t>(c - '0');
    if (point) --scale;
  }
  if (i < number.size()) {
    // An exponent: E or D, a sign, at most three digits.
    ++i;
    bool minus = false;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) minus = number[i++] == '-';
    int e = 0, expDigits = 0;
    for (; i < number.size(); ++i) {
      if (!IsDigit(number[i]) || ++expDigits > 3) return false;
      e = e * 10 + (number[i] - '0');
    }
    scale += minus ? -e : e;
  }
  if (m == 0) {
    v = 0.0;
    return true;
  }
  if (scale < -22 || scale > 22) return false;
  v = scale < 0 ? static_cast<double>(m) / kPowersOfTen[-scale] : static_cast<double>(m) * kPowersOfTen[scale];
  return true;
}

// The number a decimal's text reads as: the double nearest to it, as Val reads its digits, point and
// exponent (whatever the layout of the text, the nearest double to the same number).
double DecimalValue(const Decimal& d) {
  if (d.count == 0) return 0.0;
  const int scale = d.exp - d.count;
  double v = 0.0;
  if (d.count <= 15 && scale >= -22 && scale <= 22) {
    uint64_t m = 0;
    for (int i = 0; i < d.count; ++i) m = m * 10 + static_cast<uint64_t>(d.digits[i] - '0');
    v = scale < 0 ? static_cast<double>(m) / kPowersOfTen[-scale] : static_cast<double>(m) * kPowersOfTen[scale];
  } else {
    char text[48];
    std::memcpy(text, d.digits, static_cast<size_t>(d.count));
    text[d.count] = 'e';
    const auto r = std::to_chars(text + d.count + 1, text + sizeof text, scale);
    std::from_chars(text, r.ptr, v, std::chars_format::scientific);
  }
  return d.negative ? -v : v;
}

}  // namespace

namespace {

// Val of a text whose number is not read at once: its digits, point and exponent as written, read in
// full.
double ValInFull(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t start = i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  size_t end = i;
  size_t exponentLetter = std::string_view::npos;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < text.size() && IsDigit(text[j])) ++j, ++expDigits;
    if (expDigits > 0) {
      end = j;
      exponentLetter = i;
    }
  }
  // The number is read as written, digits, point and exponent; an exponent written with D is the
  // same as one with E.
  std::string_view number = text.substr(start, end - start);
  std::string withE;
  if (exponentLetter != std::string_view::npos && (text[exponentLetter] == 'd' || text[exponentLetter] == 'D')) {
    withE.assign(number);
    withE[exponentLetter - start] = 'e';
    number = withE;
  }
  double v = 0.0;
  if (ReadShortNumber(number, v)) return negative ? -v : v;
  const auto r = std::from_chars(number.data(), number.data() + number.size(), v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Beyond a double: too large reads as 0 like any text that is no number, too small as a zero
    // of its sign. Which of the two is told by the power of ten of the first digit that is not 0.
    if (!BelowOne(number)) return 0.0;
    v = 0.0;
  }
  return negative ? -v : v;
}

// The end of Val once the digits are read as m and a power of ten, with text[i] the character after
// them: an exponent if one follows, then the signed m x 10^scale (read in full where that is not one
// correctly rounded operation).
double ScaledValue(std::string_view text, size_t i, uint64_t m, int scale, bool negative) {
  const size_t n = text.size();
  if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    size_t j = i + 1;
    bool minus = false;
    if (j < n && (text[j] == '+' || text[j] == '-')) minus = text[j++] == '-';
    int e = 0, expDigits = 0;
    for (; j < n && IsDigit(text[j]); ++j) {
      if (++expDigits > 3) return ValInFull(text);
      e = e * 10 + (text[j] - '0');
    }
    // A letter without digits after it is no exponent: the number ends before it.
    if (expDigits > 0) scale += minus ? -e : e;
  }
  if (m == 0) return negative ? -0.0 : 0.0;
  if (scale < -22 || scale > 22) return ValInFull(text);
  const double v = scale < 0 ? static_cast<double>(m) / kPowersOfTen[-scale] : static_cast<double>(m) * kPowersOfTen[scale];
  return negative ? -v : v;
}

// Val of a number whose digits are counted as they come: more than 15 digit positions, of which the
// leading zeros do not count.
double ValCounted(std::string_view text) {
  const size_t n = text.size();
  size_t i = 0;
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint64_t m = 0;
  int significant = 0, scale = 0;
  size_t digits = 0;
  for (; i < n && IsDigit(text[i]); ++i, ++digits) {
    if (m == 0 && text[i] == '0') continue;  // a leading zero
    if (++significant > 15) return ValInFull(text);
    m = m * 10 + static_cast<uint64_t>(text[i] - '0');
  }
  if (i < n && text[i] == '.') {
    for (++i; i < n && IsDigit(text[i]); ++i, ++digits) {
      --scale;
      if (m == 0 && text[i] == '0') continue;  // zeros after the point only place the first digit
      if (++significant > 15) return ValInFull(text);
      m = m * 10 + static_cast<uint64_t>(text[i] - '0');
    }
  }
  if (digits == 0) return 0.0;
  return ScaledValue(text, i, m, scale, negative);
}

}  // namespace

double Val(std::string_view text) {
  // Nearly every number a file or the analyst writes has at most 15 digits and a small power of ten:
  // read in one pass as whole digits m and a power of ten, m * 10^scale is one correctly rounded
  // operation, as ValInFull's reading of it is. Anything else is read in full. Leading zeros add
  // nothing to m, so while the digit positions are 15 or fewer none needs to be told apart.
  const size_t n = text.size();
  size_t i = 0;
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t start = i;
  uint64_t m = 0;
  for (; i < n && IsDigit(text[i]); ++i) m = m * 10 + static_cast<uint64_t>(text[i] - '0');
  int scale = 0;
  size_t digits = i - start;
  if (i < n && text[i] == '.') {
    const size_t first = ++i;
    for (; i < n && IsDigit(text[i]); ++i) m = m * 10 + static_cast<uint64_t>(text[i] - '0');
    scale = -static_cast<int>(i - first);
    digits += i - first;
  }
  if (digits == 0) return 0.0;
  if (digits > 15) return ValCounted(text);
  return ScaledValue(text, i, m, scale, negative);
}

void NumberText::AssignPadded(std::string_view text, size_t width) {
  chemrep::AssignPadded(text_, text, width);
  value_ = Val(text_);
}

void NumberText::AssignPadded(std::string_view text, size_t width, double value) {
  chemrep::AssignPadded(text_, text, width);
  value_ = value;
}

std::ostream& operator<<(std::ostream& out, const NumberText& n) { return out << n.text(); }

double Int(double v) { return std::floor(v); }

long RoundHalfEven(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);
  // LONG_MAX is not a double; 2^63 is the first double past it.
  if (r >= 9223372036854775808.0) return LONG_MAX;
  if (r < -9223372036854775808.0) return LONG_MIN;
  return static_cast<long>(r);
}

float Single(double v) {
  if (std::isnan(v)) return 0.0f;
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(v);
}

std::string StrInt(long v) { return v < 0 ? std::to_string(v) : " " + std::to_string(v); }

std::string StrSingle(float v) {
  v = FiniteSingle(v);
  if (v == 0.0f) return " 0";
  const Decimal d = Shortest(v, 7);
  std::string out = SignedStart(d);
  AppendLayout(out, d, 7, 'E');
  return out;
}

std::string StrDouble(double v) {
  if (std::isnan(v)) return " 0";
  if (std::isinf(v)) v = v < 0 ? -DBL_MAX : DBL_MAX;
  if (v == 0.0) return " 0";
  const Decimal d = Shortest(v, 16);
  std::string out = SignedStart(d);
  AppendLayout(out, d, 16, 'D');
  return out;
}

std::string StrSingleFit(float v, size_t width) {
  std::string text = StrSingle(v);
  if (text.size() <= width) return text;
  v = FiniteSingle(v);
  for (int sig = 7; sig >= 1; --sig) {
    const Decimal d = ToDecimal(static_cast<double>(v), sig);
    std::string plain = SignedStart(d);
    AppendLayout(plain, d, INT_MAX / 2, 'E');  // plain digits of any length
    if (plain.size() <= width) return plain;
    std::string shortExp = SignedStart(d);
    AppendCompactExponent(shortExp, d);
    if (shortExp.size() <= width) return shortExp;
  }
  return text.substr(0, width);  // only for a width too small for any number
}

double SingleFitValue(float v, size_t width) {
  v = FiniteSingle(v);
  if (v == 0.0f) return 0.0;
  if (width >= 9) {
    // An amount of at most 6 digits and 6 places after the point, n x 10^-k, whose single is v: no
    // other decimal of 6 digits or fewer lies within a single's spacing of it, so it is v's shortest
    // text, which takes at most 9 characters; it reads as the double nearest to it.
    const float a = v < 0 ? -v : v;
    for (int k = 0; k <= 6; ++k) {
      const double n = std::nearbyint(static_cast<double>(a) * kPowersOfTen[k]);
      if (n > 999999) break;
      const double x = n / kPowersOfTen[k];
      if (n >= 1 && static_cast<float>(x) == a) return v < 0 ? -x : x;
    }
  }
  const Decimal d = Shortest(v, 7);
  SmallText text;
  text += ' ';  // the sign's place
  AppendLayout(text, d, 7, 'E');
  if (text.size() <= width) return DecimalValue(d);
  return Val(StrSingleFit(v, width));
}

namespace {

// AppendMask of a value that is a decimal of at most `after` places (its 15-digit text is n x 10^-after,
// so nothing is rounded), not 0, and that the mask's places before the point hold; false for any other
// value, which is written the long way.
bool AppendExactMask(std::string& out, double v, int before, int after, bool point) {
  if (after > 6) return false;
  const double a = std::fabs(v);
  const double n = std::nearbyint(a * kPowersOfTen[after]);
  if (!(n >= 1 && n < 1e15 && n / kPowersOfTen[after] == a)) return false;
  const auto scaled = static_cast<uint64_t>(n);
  const auto unit = static_cast<uint64_t>(kPowersOfTen[after]);
  uint64_t whole = scaled / unit;
  uint64_t fraction = scaled % unit;
  char wholeText[20];
  int wholeDigits = 0;
  for (; whole > 0; whole /= 10) wholeText[wholeDigits++] = static_cast<char>('0' + whole % 10);
  const bool negative = std::signbit(v);
  const int signWidth = negative ? 1 : 0;
  if (signWidth + wholeDigits > before) return false;
  const bool leadingZero = wholeDigits == 0 && signWidth < before;
  const size_t blanks = static_cast<size_t>(before - signWidth - (leadingZero ? 1 : wholeDigits));
  const size_t start = out.size();
  out.resize(start + static_cast<size_t>(before) + (point ? 1 + static_cast<size_t>(after) : 0));
  char* at = std::fill_n(out.data() + start, blanks, ' ');
  if (negative) *at++ = '-';
  if (leadingZero) *at++ = '0';
  while (wholeDigits > 0) *at++ = wholeText[--wholeDigits];
  if (point) {
    *at++ = '.';
    for (int i = after - 1; i >= 0; --i, fraction /= 10) at[i] = static_cast<char>('0' + fraction % 10);
  }
  return true;
}

}  // namespace

void AppendMask(std::string& out, double v, std::string_view mask) {
  int before = 0, after = 0;
  bool point = false;
  for (char c : mask) {
    if (c == '.') {
      point = true;
    } else if (c == '#') {
      (point ? after : before)++;
    }
  }
  if (!std::isfinite(v)) {
    out += '%';
    out += std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF");
    return;
  }

  if (AppendExactMask(out, v, before, after, point)) return;

  Decimal d = FifteenDigits(v);
  // Round half away from zero to `after` decimals: keep the digits before that place.
  const int keep = d.exp + after;
  if (d.count > 0 && keep < d.count) {
    if (keep < 0) {
      d.count = 0;
    } else {
      const bool up = d.digits[keep] >= '5';
      d.count = keep;
      if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
          ++d.digits[i];
        } else {
          std::memmove(d.digits + 1, d.digits, static_cast<size_t>(d.count));
          d.digits[0] = '1';
          ++d.count;
          ++d.exp;
        }
      }
      while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
    }
  }
  if (d.count == 0) d.negative = false;

  // The digits before the point (none for a number below 1), then the sign in front of them: a
  // number too large for the mask is "%" and the number in full.
  const int wholeDigits = d.count > 0 && d.exp > 0 ? d.exp : 0;
  const int signWidth = d.negative ? 1 : 0;
  const bool tooLarge = signWidth + wholeDigits > before;
  const bool leadingZero = !tooLarge && wholeDigits == 0 && signWidth < before;
  const size_t blanks = tooLarge ? 0 : static_cast<size_t>(before - signWidth - (leadingZero ? 1 : wholeDigits));
  // The text's length first, then its characters written in their places.
  const size_t length = (tooLarge ? 1 : 0) + blanks + static_cast<size_t>(signWidth + (leadingZero ? 1 : 0) + wholeDigits) +
                        (point ? 1 + static_cast<size_t>(after) : 0);
  const size_t start = out.size();
  out.resize(start + length);
  char* at = out.data() + start;
  if (tooLarge) *at++ = '%';
  at = std::fill_n(at, blanks, ' ');
  if (d.negative) *at++ = '-';
  if (leadingZero) *at++ = '0';
  for (int i = 0; i < wholeDigits; ++i) *at++ = d.At(i);
  if (point) {
    *at++ = '.';
    for (int i = 0; i < after; ++i) *at++ = d.count == 0 ? '0' : d.At(d.exp + i);
  }
}

std::string FormatMask(double v, std::string_view mask) {
  std::string out;
  AppendMask(out, v, mask);
  return out;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

int DigitsValue(std::string_view digits) {
  int v = 0;
  for (const char c : digits) v = v * 10 + (c - '0');
  return v;
}

}  // namespace chemrep
