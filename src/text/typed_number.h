// Typed answers read as numbers: an answer is a number only when all of it is one.
#pragma once
#include <optional>
#include <string_view>

namespace chemrep {

enum class NumberKind {
  Whole,    // counts, entry numbers, printer code bytes: an optional sign and digits
  Decimal,  // amounts, limits, factors, percentages: also a decimal point and an exponent with E or D
};

// The value of an answer that, blanks around it aside, is wholly a number of the kind; nullopt for
// anything else (letters, a decimal comma, two numbers, nothing at all, a number past the range of a
// double).
std::optional<double> ReadNumber(std::string_view answer, NumberKind kind);

}  // namespace chemrep
