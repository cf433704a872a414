// Inserting and deleting entries of a name list through a temporary copy.
#pragma once

namespace chemrep {

struct Program;

// Chooses a list on the selection screen and presents its entries one by one to be kept, deleted or
// preceded by new ones; the new list replaces the old only on the analyst's confirmation.
void InsertDeleteNameList(Program& p);

}  // namespace chemrep
