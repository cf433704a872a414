// The name list editor: creates a method's compound list, adds entries to it, and edits its entries.
#pragma once

namespace chemrep {

struct Program;

enum class NameListMode { Create, Edit, Add };

// Chooses a list on the selection screen (a blank code goes back to the menu) and runs the mode on it.
void EditNameList(Program& p, NameListMode mode);

}  // namespace chemrep
