// The configuration menu: settings, printer codes and the EPA header.
#pragma once

namespace chemrep {

struct Program;

void ConfigurationMenu(Program& p);

}  // namespace chemrep
