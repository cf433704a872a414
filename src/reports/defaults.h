// The surrogate hold file: one line of recoveries per printed sample.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

void AppendSurrogateHold(Program& p);

}  // namespace chemrep
