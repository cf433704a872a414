// `chemrep print`: a printer stream already printed to a file, turned into a PDF document or plain text.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace chemrep {

// chemrep print IN.PRN -o OUT.pdf|OUT.txt [--codes PRINTER.CFG]; returns the exit code (0 done,
// 1 a file that could not be read or written, 2 a refused command line).
int RunPrintCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace chemrep
