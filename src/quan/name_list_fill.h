// The name-list fill: a quan table built from the name list with zero amounts.
#pragma once
#include <string>

namespace chemrep {

struct Program;

// FilesDir + NameListFile (trailing blanks dropped); a NameListFile that already starts with
// FilesDir (the computation puts the directory in front of it) is not given the directory twice.
std::string NameListPath(const Program& p);

// Builds QuanTable from the name list: one entry per record with its number, code and name and the
// amount "       0 "; QuanCount = the number of records. A missing list gives no compounds and is
// not created. A list of more than 120 records is refused (RefuseInput).
void NameListFill(Program& p);

}  // namespace chemrep
