// The plain-text spectrum listing of a tune run as the data system exports it: a mass and its
// abundance a line.
#pragma once
#include <string>
#include <string_view>

#include "lab/tune_check.h"

namespace chemrep {

// A listing holds at most this many masses (a scan from m/z 10 to 2000 at unit resolution).
constexpr int kMaxSpectrumMasses = 2000;

// Reads a listing's bytes (`path` names it in a refusal): lines of "m/z abundance", the two numbers
// separated by blanks or tabs; blank lines and lines starting with "#" are passed over. A decimal m/z
// is taken at its nominal mass (95.1 is 95). A line that is not two numbers, an m/z outside 1 to 2000, a
// negative abundance, a mass listed twice, a listing of more than 2000 masses and one of none are refused
// (LabFault) naming the file and the line.
Spectrum ParseSpectrumListing(std::string_view bytes, const std::string& path);

}  // namespace chemrep
