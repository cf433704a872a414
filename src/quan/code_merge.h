// The code merge: file compounds matched to name-list entries by compound code.
#pragma once

namespace chemrep {

struct Program;

// For each QuanTable entry 1 to QuanCount, copies scan, retention time, response and amount from the
// first CodeTable entry (1 to CodeCount) with the same 4-character code, blanks included. Entries
// without a match keep what they had (the name-list fill's zero amount).
void CodeMerge(Program& p);

}  // namespace chemrep
