// `chemrep edd` writes the client's electronic data deliverable (EDD) of the stored reports, and checks
// a deliverable read back.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace chemrep {

// chemrep edd [--sample LABNO ...] [--sdg SDG] [--since DATE] [--until DATE]
// [--format equis-3file|equis-4file] [--allow-missing] [--database DB] [--files DIR] -o DIR: the
// deliverable of the stored quantitation reports, Form I pages and MS/MSD reports that match, one zip
// archive in DIR; exit 0 when written, 1 when nothing was written (a sample whose required columns
// cannot be filled, no METHODS.CFG, no report), 2 for a refused command line.
// chemrep edd --check FILE.zip: every row of a deliverable that breaks its layout's rules; exit 0 when
// there is none, 1 with the rows listed.
int RunEddCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same with the clock that dates a deliverable of several delivery groups.
int RunEddCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Clock& clock);

// The problems of a deliverable's zip archive bytes, one line each ("TestResultQC_v3 row 3 detect_flag:
// \"X\" is none of Y, N"): its files against the layout their names name, their header rows and every
// row against the columns' rules. Empty when the deliverable is clean.
std::vector<std::string> CheckDeliverable(const std::string& zipBytes);

}  // namespace chemrep
