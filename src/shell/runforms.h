// The quantitation report loop: entry, computation and printing of one sample after another.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

void QuanReportLoop(Program& p);

}  // namespace chemrep
