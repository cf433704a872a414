// The name-list fill: a quan table built from the name list with zero amounts.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

void NameListFill(Program& p);

}  // namespace chemrep
