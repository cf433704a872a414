// The configuration menu: settings, printer codes and the EPA header.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

void ConfigurationMenu(Program& p);

}  // namespace chemrep
