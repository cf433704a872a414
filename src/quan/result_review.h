// The result review screen: the analyst pages through the amounts and corrects them before computing.
#pragma once
#include <string>
#include <vector>

namespace chemrep {

struct Program;

// Thrown out of the review when the analyst abandons the sample (F9): nothing of it is printed or kept.
struct SampleAbandoned {};

// Shows the QuanCount entries of QuanTable on the review screen and lets the analyst page through
// them, correct an amount (F1) or give a qualifier (F2) until Esc, or abandon the sample (F9, asked
// first when an entry was changed), which throws SampleAbandoned. The first row is selected at once. Changes only Amount and Qualifier
// (and marks the entries changed). Every change is first appended to the audit trail; one that cannot
// be recorded is reported and not taken. A notice given (a holding time broken) is shown in the message
// window over the first page until a key is pressed.
void ReviewResults(Program& p, const std::vector<std::string>& notice = {});

}  // namespace chemrep
