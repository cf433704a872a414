// A fresh results database for one test, in SQLite or on the PostgreSQL server that
// CHEMREP_TEST_POSTGRES names, removed when the test ends.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "store/results_store.h"

namespace chemrep::testing {

enum class Backend { Sqlite, Postgres };
std::string BackendName(Backend b);

class ScratchDatabase {
 public:
  explicit ScratchDatabase(Backend backend);
  ~ScratchDatabase();
  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;

  // Why the database cannot be had here (PostgreSQL without a server named); empty when it can.
  const std::string& unavailable() const { return unavailable_; }

  // A store of its own on the database (as a second copy of the program opens it).
  std::unique_ptr<ResultsStore> Open() const;
  // Statements run past the store, as another program (or a newer CHEMREP) would.
  void ExecuteRaw(const std::string& sql) const;
  // The rows of a query run past the store, each value as text ("NULL" for none).
  std::vector<std::vector<std::string>> QueryRaw(const std::string& sql) const;
  // One text of every table, its columns and its rows: what the store could change.
  std::string Snapshot() const;
  // The bytes of the SQLite file.
  std::string FileBytes() const;

  Backend backend;
  std::filesystem::path dir;  // a temporary directory of the test (SQLite's file is in it)
  std::string sqlitePath;
  std::string postgresConnection;

 private:
  std::string unavailable_;
  std::string databaseName_;
  std::string adminConnection_;
};

// The connection string of the same server and user with another database name.
std::string WithDatabase(const std::string& connection, const std::string& database);

}  // namespace chemrep::testing
