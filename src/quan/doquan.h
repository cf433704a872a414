// The quantitation computation: values, U/J/ND flags, surrogate recoveries, rounding and the print mask.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

void ComputeSample(Program& p);

}  // namespace chemrep
