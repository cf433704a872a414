// Reading the surrogate parameters of the sample's list code.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

void LoadSurrogateParameters(Program& p);

}  // namespace chemrep
