// Result review: paging through the quan table and correcting amounts and qualifiers.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

void ReviewResults(Program& p);

}  // namespace chemrep
