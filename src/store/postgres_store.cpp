// Opens a results store on a PostgreSQL server through the module that holds the client, so that a
// run that keeps its results elsewhere never loads the PostgreSQL libraries.
#include "store/postgres_store.h"

#include <stdexcept>

#include "platform/loadable_module.h"

namespace chemrep {

std::unique_ptr<ResultsStore> OpenPostgresStore(const std::string& connection) {
  PostgresModuleEntry open = nullptr;
  try {
    open = reinterpret_cast<PostgresModuleEntry>(ModuleEntry(kPostgresModule, kPostgresModuleEntry));
  } catch (const std::runtime_error& e) {
    throw StoreFailure(WithoutPassword(connection) + " not opened: " + e.what());
  }
  return std::unique_ptr<ResultsStore>(open(connection));
}

}  // namespace chemrep
