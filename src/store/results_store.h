// Opens the laboratory's results database: its own SQLite file, another one, or a PostgreSQL server.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/results_store.h"

namespace chemrep {

// The file name of the laboratory's own results database in its reference files' directory.
constexpr const char* kResultsDatabaseName = "CHEMREP.DB";

// Opens the results database a choice names: "" is filesDir + CHEMREP.DB, "none" is no database (nullptr),
// "postgresql://..." or "postgres://..." a PostgreSQL database, a path ending in ".db" an SQLite file.
// The schema is brought up to date; throws a StoreFailure for anything else or when it cannot be opened.
std::unique_ptr<ResultsStore> OpenResultsStore(const std::string& named, const std::string& filesDir);

// The database chosen for a run: the --database option when given, else $CHEMREP_DATABASE, else "".
std::string ChosenDatabase(const std::optional<std::string>& option);

// A connection string or address with any password taken out (of a URI's user part and query, or a password= word).
std::string WithoutPassword(const std::string& named);

}  // namespace chemrep
