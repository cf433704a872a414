// The result review screen: the analyst pages through the amounts and corrects them before computing.
#pragma once

namespace chemrep {

struct Program;

// Shows the QuanCount entries of QuanTable on the review screen and lets the analyst page through
// them, correct an amount (F1) or give a qualifier (F2) until Esc. Changes only Amount and Qualifier
// (and marks the entries changed). Every change is first appended to the audit trail; one that cannot
// be recorded is reported and not taken.
void ReviewResults(Program& p);

}  // namespace chemrep
