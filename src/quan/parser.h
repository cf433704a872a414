// The quan file reader: header lines and the compound and amount tables of an instrument report.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

void ReadQuanFile(Program& p);

}  // namespace chemrep
