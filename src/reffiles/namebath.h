// The batch list file and the screen that builds it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

void EditBatchList(Program& p);

}  // namespace chemrep
