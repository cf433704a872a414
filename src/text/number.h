// Number text: reading numbers typed into fields and files, and writing them as the reports print them.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace chemrep {

// Reads the leading decimal number of a text (leading blanks skipped, optional sign, digits, point,
// exponent with E or D); text that does not start with a number reads as 0, and so does a number
// too large for a double.
double Val(std::string_view text);

// A field of number text as a file or the analyst wrote it, with the number it reads as (Val): the text
// is what screens and reports show, the number what the computation uses, read once each time the text
// is set rather than each time it is used.
class NumberText {
 public:
  NumberText() = default;
  explicit NumberText(std::string text) : text_(std::move(text)), value_(Val(text_)) {}
  NumberText& operator=(std::string_view text) {
    text_.assign(text);
    value_ = Val(text_);
    return *this;
  }
  // Blank-padded on the right or cut to exactly width characters (the room of the text used again).
  void AssignPadded(std::string_view text, size_t width);
  // The same, when the number the text reads as is known already (it is Val(text)).
  void AssignPadded(std::string_view text, size_t width, double value);

  const std::string& text() const { return text_; }
  operator const std::string&() const { return text_; }
  double value() const { return value_; }
  bool operator==(std::string_view text) const { return text_ == text; }
  bool operator==(const NumberText& other) const { return text_ == other.text_; }

 private:
  std::string text_;
  double value_ = 0.0;
};
std::ostream& operator<<(std::ostream& out, const NumberText& n);

// Largest whole number not greater than v.
double Int(double v);

// Whole-number rounding with a half going to the even neighbour (2.5 -> 2, 3.5 -> 4). Values beyond
// the range of long are held at its ends; NaN gives 0.
long RoundHalfEven(double v);

// The single-precision value nearest v; values beyond the single-precision range are held at the
// largest single (with their sign), NaN gives 0.
float Single(double v);

// An integer as text with a leading blank for the sign when not negative: 3 -> " 3", -3 -> "-3".
std::string StrInt(long v);

// A single-precision value as the shortest decimal text of at most 7 significant digits that reads
// back as the same single (7 digits when none shorter does), with a leading blank when not negative
// and no zero before the point: 12.5 -> " 12.5", 0.25 -> " .25", -0.25 -> "-.25", 0 -> " 0".
// Plain digits are used while they need at most 7 digit positions (1234567 -> " 1234567",
// 0.0000125 -> " .0000125"); other values get an exponent: 12345678 -> " 1.234568E+07",
// 0.00000125 -> " 1.25E-06".
std::string StrSingle(float v);

// A double-precision value the same way with at most 16 significant digits and 16 digit positions;
// the exponent is written with D: 1e20 -> " 1D+20".
std::string StrDouble(double v);

// A single-precision value as number text of at most width characters (width 9 or more) that reads
// back as near the value as that room allows: StrSingle's text when it fits, else plain digits
// rounded to 7 significant digits when they fit (12345678 -> " 12345680"), else a short exponent
// form with as many digits as fit (1.234567E+12 -> " 1.235E12"). Used for amounts kept in 9
// characters, so that cutting never changes the magnitude of a number.
std::string StrSingleFit(float v, size_t width);

// The number StrSingleFit(v, width) reads as (Val), without the text made: an amount kept in width
// characters of text, as a number.
double SingleFitValue(float v, size_t width);

// A number printed through a mask such as "######.#": right-aligned in the mask's width, rounded to
// the mask's decimals with a half going away from zero; the minus sign takes one digit position and
// a 0 stands before the point when there is a position for it ("#.###" prints 0.5 as "0.500", -0.5
// as "-.500"); a value that rounds to zero prints without a sign. A number too large for the mask is
// printed in full after a "%" ("##.#" prints 123.45 as "%123.5"). The value is first taken to 15
// significant digits, the precision a double holds reliably, so 1.45 rounds to 1.5.
std::string FormatMask(double v, std::string_view mask);
// The same appended to out.
void AppendMask(std::string& out, double v, std::string_view mask);

// True when the text is one or more of the digits 0 to 9 and nothing else.
bool AllDigits(std::string_view text);

// The value of a text of digits (one that AllDigits takes), as an int.
int DigitsValue(std::string_view digits);

}  // namespace chemrep
