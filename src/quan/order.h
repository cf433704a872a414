// The code merge: file compounds matched to name-list entries by compound code.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

void CodeMerge(Program& p);

}  // namespace chemrep
