// The results database on a PostgreSQL server, for a laboratory that keeps its data there.
#pragma once
#include <memory>
#include <string>

#include "store/results_store.h"

namespace chemrep {

// Connects with a libpq connection string or URI (host, socket directory, user, password,
// PGPASSFILE, PGSERVICE and the other PG* variables as libpq reads them) and brings the schema up to
// date. A database of a newer schema is refused and not written; a refused connection is a
// StoreFailure naming the server without its password.
std::unique_ptr<ResultsStore> OpenPostgresStore(const std::string& connection);

}  // namespace chemrep
