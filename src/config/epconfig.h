// The EPA contract header: CHEMREP.EPA, its loading and its screen.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

void LoadEpaHeader(Program& p);
void EditEpaHeader(Program& p);

}  // namespace chemrep
