// Number text: reading numbers typed into fields and files, and writing them as the reports print them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace chemrep {

// Reads the leading decimal number of a text (leading blanks skipped, optional sign, digits, point,
// exponent); text that does not start with a number reads as 0.
double Val(std::string_view text);

// Largest whole number not greater than v.
double Int(double v);

// Whole-number rounding with a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
long RoundHalfEven(double v);

// An integer as text with a leading blank for the sign when not negative: 3 -> " 3", -3 -> "-3".
std::string StrInt(long v);

// A single-precision value as the shortest decimal text of at most 7 significant digits, with a
// leading blank when not negative and no zero before the point: 12.5 -> " 12.5", 0.25 -> " .25".
std::string StrSingle(float v);

// A double-precision value the same way with at most 16 significant digits.
std::string StrDouble(double v);

// A number printed through a mask such as "######.#": right-aligned in the mask's width, rounded to
// the mask's decimals; a number too large for the mask is printed in full after a "%".
std::string FormatMask(double v, std::string_view mask);

}  // namespace chemrep
