// The matrix spike file and its maintenance dialogue.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

void EditMatrixSpikeFile(Program& p);

}  // namespace chemrep
