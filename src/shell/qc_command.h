// `chemrep qc`: in-house QC limits and control charts of a method's surrogates (from its archived hold
// files and the results database) and of its MS/MSD spike recoveries and RPDs (from the database), and
// the limits the laboratory froze.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace chemrep {

class Clock;

// chemrep qc CODE [--matrix water|soil|air] [--since MM-DD-YYYY] [-o DIR] [--files DIR] [--database DB]
// [--freeze [--effective MM-DD-YYYY]] [--limits]; returns the exit code (0 written, 1 nothing to chart or
// a file that could not be read or written, 2 a refused command line).
int RunQcCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The same with the clock and the login name a freeze records.
int RunQcCommandAt(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, Clock& clock,
                   const std::string& login);

}  // namespace chemrep
