// `chemrep audit verify [FILE]`: checks that the audit trail is as it was written.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace chemrep {

// chemrep audit verify [FILE] [--files DIR]: reads the log (AUDIT.LOG of the reference-file directory
// when no file is named) and checks its SHA-256 chain. Exit 0 with "n lines, intact"; 1 naming the
// first line that breaks the chain (or the last line, cut short); 2 for a refused command line or a
// log that cannot be read.
int RunAuditCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace chemrep
