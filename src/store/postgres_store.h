// The results database on a PostgreSQL server, for a laboratory that keeps its data there.
#pragma once
#include <memory>
#include <string>

#include "store/results_store.h"

namespace chemrep {

// Connects with a libpq connection string or URI (host, socket directory, user, password,
// PGPASSFILE, PGSERVICE and the other PG* variables as libpq reads them) and brings the schema up to
// date. A database of a newer schema is refused and not written; a refused connection is a
// StoreFailure naming the server without its password. The PostgreSQL client is a module of the
// program, loaded at the first call; a module that cannot be loaded is a StoreFailure that says so.
std::unique_ptr<ResultsStore> OpenPostgresStore(const std::string& connection);

// The module that holds the PostgreSQL client, and its one entry: it opens the store as
// OpenPostgresStore does and hands over the store it made (the caller owns it).
inline constexpr const char* kPostgresModule = "chemrep-postgres.so";
inline constexpr const char* kPostgresModuleEntry = "chemrep_open_postgres_store";
using PostgresModuleEntry = ResultsStore* (*)(const std::string& connection);

}  // namespace chemrep
