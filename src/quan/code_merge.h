// Matches the compounds of a quan file to the name list by compound code.
#pragma once

namespace chemrep {

struct Program;

// For each of the QuanCount entries of QuanTable, copies scan, retention time, response and amount
// from the first of the CodeCount entries of CodeTable with the same 4-character code, blanks
// included. Entries without a match keep what they had (the name-list fill's zero amount).
void CodeMerge(Program& p);

}  // namespace chemrep
