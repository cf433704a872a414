// The file maintenance menu: the entry point to the reference file editors.
#pragma once

namespace chemrep {

struct Program;

// Shows the menu of the reference file editors and runs the one chosen, until the analyst returns to
// the main menu.
void FileMaintenanceMenu(Program& p);

}  // namespace chemrep
