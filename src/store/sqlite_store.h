// The results database in an SQLite file, which the laboratory's copies of the program share on one
// directory.
#pragma once
#include <memory>
#include <string>

#include "store/results_store.h"

namespace chemrep {

// Opens (or creates) the SQLite results database at path and brings its schema up to date. Two copies
// may store into it at once: a writer waits for the other. A file that is no database, one of another
// program or of a newer schema, and one this copy cannot write, are refused and left unchanged; throws
// a StoreFailure.
std::unique_ptr<ResultsStore> OpenSqliteStore(const std::string& path);

}  // namespace chemrep
