// `chemrep qc`: in-house surrogate control limits and control charts from a method's archived hold files.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace chemrep {

// chemrep qc CODE [--matrix water|soil|air] [--since MM-DD-YYYY] [-o DIR] [--files DIR]; returns the exit
// code (0 written, 1 nothing to chart or a file that could not be read or written, 2 a refused command line).
int RunQcCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace chemrep
