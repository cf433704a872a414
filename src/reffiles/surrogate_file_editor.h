// The surrogate standards file and its maintenance screen.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

void EditSurrogateFile(Program& p);

}  // namespace chemrep
