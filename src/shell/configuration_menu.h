// The configuration menu: settings, printer codes, the EPA header and the method settings (METHODS.CFG).
#pragma once

namespace chemrep {

struct Program;

void ConfigurationMenu(Program& p);

}  // namespace chemrep
