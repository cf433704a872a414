// The main menu: the program's top level.
#pragma once

namespace chemrep {

struct Program;

// Fills the main menu and runs it for ever (leaves only by ProgramEnd). Failures trapped in the
// modules it runs come back here and the menu starts afresh.
void MainMenu(Program& p);

}  // namespace chemrep
