// The number text written with the C library's printf and strtod, kept as the reference that the
// program's number text must reproduce exactly.
#pragma once
#include <string>
#include <string_view>

namespace chemrep::reference {

double Val(std::string_view text);
std::string StrSingle(float v);
std::string StrDouble(double v);
std::string StrSingleFit(float v, size_t width);
std::string FormatMask(double v, std::string_view mask);

}  // namespace chemrep::reference
