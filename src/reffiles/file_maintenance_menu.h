// The file maintenance menu: the entry point to the reference file editors.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

void FileMaintenanceMenu(Program& p);

}  // namespace chemrep
