// The printed quantitation report.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

void PrintQuanReport(Program& p);

}  // namespace chemrep
