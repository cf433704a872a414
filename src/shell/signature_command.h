// `chemrep review LABNO` and `chemrep approve LABNO`: the signatures of a sample's printed results.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace chemrep {

// chemrep review LABNO [--database DB] [--files DIR] and chemrep approve LABNO ...: signs the results
// kept for the lab sample number as reviewed (or approved) by the login running it, with the full
// name of the user database and the time; each signature and each refusal is a line of the audit
// trail. Exit 0 when signed, 1 when refused or the database fails, 2 for a refused command line.
int RunReviewCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunApproveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace chemrep
