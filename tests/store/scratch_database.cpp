// Makes and removes the throw-away databases the store's tests run on.
#include "store/scratch_database.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <pqxx/pqxx>
#include <random>
#include <sstream>
#include <stdexcept>

#include "store/postgres_store.h"
#include "store/sqlite_store.h"

namespace chemrep::testing {
namespace {

// Writes a value the way libpq reads one in a connection string: inside single quotes, with a
// backslash before each quote or backslash. So o'neil becomes 'o\'neil', and an empty value
// becomes '', which still counts as a value.
std::string Quoted(const std::string& value) {
  std::string out = "'";
  for (char c : value) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out + "'";
}

}  // namespace

std::string BackendName(Backend b) { return b == Backend::Sqlite ? "SQLite" : "PostgreSQL"; }

std::string WithDatabase(const std::string& connection, const std::string& database) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(connection.c_str(), &error);
  // On a parse failure libpq allocates the message, so it is copied into why before being freed.
  if (!options) {
    const std::string why = error ? error : "cannot be read";
    PQfreemem(error);
    throw std::runtime_error("CHEMREP_TEST_POSTGRES: " + why);
  }
  std::string out = "dbname=" + Quoted(database);
  // The array ends at an entry whose keyword is null. Options the string did not set have a null
  // val and are skipped, and the old dbname is dropped because the new one is already in out.
  for (PQconninfoOption* o = options; o->keyword; ++o)
    if (o->val && std::string_view(o->keyword) != "dbname") out += std::string(" ") + o->keyword + "=" + Quoted(o->val);
  PQconninfoFree(options);
  return out;
}

ScratchDatabase::ScratchDatabase(Backend b) : backend(b) {
  // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and dir is
  // taken from it afterwards.
  std::string templ = (std::filesystem::temp_directory_path() / "chemrep-store-XXXXXX").string();
  if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary directory");
  dir = templ;
  sqlitePath = (dir / "CHEMREP.DB").string();
  if (backend == Backend::Sqlite) return;
  const char* server = std::getenv("CHEMREP_TEST_POSTGRES");
  // An empty variable counts as unset. The constructor still returns normally, with databaseName_
  // empty, so callers have to look at unavailable() before using the database.
  if (!server || !*server) {
    unavailable_ =
        "the PostgreSQL tests need CHEMREP_TEST_POSTGRES, a libpq connection string of a server where databases "
        "may be created: CHEMREP_TEST_POSTGRES=$(bash scripts/pg-test-cluster.sh start) ctest, then "
        "bash scripts/pg-test-cluster.sh stop; bash scripts/test.sh does all of it";
    return;
  }
  static std::atomic<int> made{0};
  std::random_device random;
  // The process id keeps parallel test processes apart and the counter keeps objects within one
  // process apart, as in chemrep_test_4711_0_38213. Lower-case letters, digits and underscores let
  // the name go into SQL unquoted.
  databaseName_ = "chemrep_test_" + std::to_string(::getpid()) + "_" + std::to_string(made++) + "_" +
                  std::to_string(random() % 100000);
  adminConnection_ = server;
  pqxx::connection admin(adminConnection_);
  // PostgreSQL refuses CREATE DATABASE inside a transaction block, hence nontransaction; DROP
  // DATABASE has the same limit.
  pqxx::nontransaction(admin).exec("CREATE DATABASE " + databaseName_);
  postgresConnection = WithDatabase(adminConnection_, databaseName_);
}

ScratchDatabase::~ScratchDatabase() {
  if (!databaseName_.empty()) {
    try {
      pqxx::connection admin(adminConnection_);
      // FORCE ends sessions still connected, which would otherwise make the drop fail.
      pqxx::nontransaction(admin).exec("DROP DATABASE IF EXISTS " + databaseName_ + " WITH (FORCE)");
    } catch (const std::exception&) {
      // The throw-away cluster is removed whole at the end of the run.
    }
  }
  std::error_code ec;
  // A test may have taken write permission from the directory, and its entries could not then be
  // removed. The error_code overloads keep file system errors from throwing out of the destructor.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(dir, ec);
}

std::unique_ptr<ResultsStore> ScratchDatabase::Open() const {
  return backend == Backend::Sqlite ? OpenSqliteStore(sqlitePath) : OpenPostgresStore(postgresConnection);
}

void ScratchDatabase::ExecuteRaw(const std::string& sql) const {
  if (backend == Backend::Postgres) {
    pqxx::connection c(postgresConnection);
    pqxx::nontransaction(c).exec(sql);
    return;
  }
  sqlite3* db = nullptr;
  sqlite3_open(sqlitePath.c_str(), &db);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  // The message is copied before sqlite3_free, and the connection is closed before the throw.
  const std::string why = message ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error(why);
}

std::vector<std::vector<std::string>> ScratchDatabase::QueryRaw(const std::string& sql) const {
  std::vector<std::vector<std::string>> rows;
  if (backend == Backend::Postgres) {
    pqxx::connection c(postgresConnection);
    for (const auto& row : pqxx::nontransaction(c).exec(sql)) {
      auto& out = rows.emplace_back();
      for (const auto& field : row) out.push_back(field.is_null() ? "NULL" : field.c_str());
    }
    return rows;
  }
  sqlite3* db = nullptr;
  sqlite3_open(sqlitePath.c_str(), &db);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    // The error text belongs to the connection, so it has to be copied before the close.
    const std::string why = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw std::runtime_error(why);
  }
  while (sqlite3_step(st) == SQLITE_ROW) {
    auto& out = rows.emplace_back();
    for (int k = 0; k < sqlite3_column_count(st); ++k) {
      // SQLite's pointer lasts only until the next step or finalize; push_back copies the text. A
      // null pointer stands for SQL NULL.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, k));
      out.push_back(text ? text : "NULL");
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

// A table invoice holding one row gives "invoice: number INTEGER amount REAL", then "1|9.5|" on
// the next line. Tables, columns and rows are read in a set order so that two snapshots can be
// compared as strings.
std::string ScratchDatabase::Snapshot() const {
  const bool pg = backend == Backend::Postgres;
  std::string out;
  const auto tables = QueryRaw(pg ? "SELECT tablename FROM pg_tables WHERE schemaname = current_schema() ORDER BY 1"
                                  : "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY 1");
  for (const auto& table : tables) {
    const std::string& name = table[0];
    const auto columns =
        QueryRaw(pg ? "SELECT column_name || ' ' || data_type FROM information_schema.columns WHERE table_name = '" +
                          name + "' AND table_schema = current_schema() ORDER BY ordinal_position"
                    : "SELECT name || ' ' || type FROM pragma_table_info('" + name + "')");
    out += name + ":";
    for (const auto& c : columns) out += " " + c[0];
    out += "\n";
    // Sorting by position needs at least two columns in every table.
    for (const auto& row : QueryRaw("SELECT * FROM " + name + " ORDER BY 1, 2")) {
      for (const std::string& v : row) out += v + "|";
      out += "\n";
    }
  }
  return out;
}

// Reads the main file alone, not the -wal file beside it; a file that does not exist gives an
// empty string.
std::string ScratchDatabase::FileBytes() const {
  std::ifstream in(sqlitePath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace chemrep::testing
