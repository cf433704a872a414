// Where the sample's name list is: the method's list of compounds (lab/name_list.h) in the reference-file
// directory.
#pragma once
#include <string>

#include "lab/name_list.h"

namespace chemrep {

struct Program;

// The sample's name list: FilesDir + NameListFile (trailing blanks dropped).
std::string NameListPath(const Program& p);

}  // namespace chemrep
