// Result review: paging through the quan table and correcting amounts and qualifiers.
#pragma once

namespace chemrep {

struct Program;

// Shows QuanTable entries 1 to QuanCount on screen 6 and lets the analyst page through them, correct
// an amount (F1) or give a qualifier (F2) until Esc. Changes only Amount and Qualifier.
void ReviewResults(Program& p);

}  // namespace chemrep
