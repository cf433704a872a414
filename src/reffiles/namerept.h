// The report letterhead and footer maintenance screen.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

void EditReportHeader(Program& p);

}  // namespace chemrep
