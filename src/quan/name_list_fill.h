// Builds the quan table from the name list with zero amounts, for results the analyst types in.
#pragma once

namespace chemrep {

struct Program;

// Builds QuanTable from the name list: one entry per record with its number, code and name and the
// amount "       0 "; QuanCount = the number of records. A missing list gives no compounds and is
// not created. A list of more than 120 records is refused (RefuseInput).
void NameListFill(Program& p);

}  // namespace chemrep
