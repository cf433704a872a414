// A rendered EPA contract form sent to the printer as one job, under the windows that say so.
#pragma once
#include <string>

#include "platform/printer.h"

namespace chemrep {

struct Program;

// Sends the pages (rendered at the line width `width`) as one print job named by label: the printer
// check window while the first code goes out (a printer that is not ready fails there, with the window
// up under the error message), then "Printing <what>." until the printer has taken every byte.
void PrintEpaForm(Program& p, const PrintJobLabel& label, const std::string& what, const std::string& pages,
                  int width);

}  // namespace chemrep
