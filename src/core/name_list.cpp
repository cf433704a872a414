// Finds the sample's name list in the reference-file directory.
#include "core/name_list.h"

#include "core/program.h"
#include "text/fixed.h"

namespace chemrep {

std::string NameListPath(const Program& p) { return p.settings.FilesDir + TrimRight(p.sample.NameListFile); }

}  // namespace chemrep
