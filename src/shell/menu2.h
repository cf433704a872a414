// The menu box used by every menu: a double-line box with a highlight bar moved by the cursor keys.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

// Draws MenuItems 1..count in a box with its top-left corner at column, row (1-based) and returns
// when a line is chosen with Enter; sets MenuChoice.
void MenuBox(Program& p, int column, int row, int count);

}  // namespace chemrep
