// Opens the laboratory's results database: its own SQLite file, another one, or a PostgreSQL server.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/results_store.h"

namespace chemrep {

// The file name of the laboratory's own results database in its reference files' directory.
constexpr const char* kResultsDatabaseName = "CHEMREP.DB";

// Opens the results database a spec names: "" is filesDir + CHEMREP.DB, "none" is no database (nullptr),
// "postgresql://..." or "postgres://..." a PostgreSQL database, a path ending in ".db" an SQLite file.
// The schema is brought up to date; throws a StoreFailure for anything else or when it cannot be opened.
std::unique_ptr<ResultsStore> OpenResultsStore(const std::string& spec, const std::string& filesDir);

// The database spec of a run: the --database option when given, else $CHEMREP_DATABASE, else "".
std::string DatabaseSpec(const std::optional<std::string>& option);

// A connection spec with any password taken out (of a URI's user part and query, or a password= word).
std::string WithoutPassword(const std::string& spec);

}  // namespace chemrep
