// Inserting and deleting entries of a name list through a temporary copy.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

void InsertDeleteNameList(Program& p);

}  // namespace chemrep
