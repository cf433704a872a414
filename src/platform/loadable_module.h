// Parts of the program that are loaded only when a run needs them, so that every other start pays
// nothing for their libraries (the PostgreSQL client and what it brings with it).
#pragma once
#include <string>
#include <string_view>

namespace chemrep {

// The folder the program loads its modules from: the running program's own folder when the module is
// there (a build tree), else the folder the package installs them in.
std::string ModuleFolder(std::string_view module);

// The address of the function named entry in the module file (e.g. "chemrep-postgres.so"), loaded once
// and kept for the rest of the run. A module that is missing or cannot be loaded, or lacks the entry, is
// an std::runtime_error that names the file and says why.
void* ModuleEntry(std::string_view module, const char* entry);

}  // namespace chemrep
