// Keeps the laboratory's printed reports in an SQLite file beside its reference files.
#include "store/sqlite_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

#include "store/schema.h"
#include "store/sql_results_store.h"
#include "store/sql_session.h"

namespace chemrep {
namespace {

constexpr SqlDialect kSqlite{
    "INTEGER PRIMARY KEY",
    "INTEGER",
    "REAL",
    " STRICT",
    "SELECT name FROM sqlite_master WHERE type = 'table'",
};

// How long a copy waits for another that is writing before it gives up.
constexpr int kBusyMilliseconds = 10000;

// Why a call failed, in SQLite's words and the system's: a disk without room says so whichever limit
// it met (the file system's space, a quota, the largest file allowed).
std::string WhyFailed(sqlite3* db, int rc, const std::string& message) {
  const int primary = rc & 0xff;
  // The system's error number is that of the last call of the system that failed: it tells only
  // about a failure of the file itself.
  const bool ofTheFile = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL;
  const int err = db && ofTheFile ? sqlite3_system_errno(db) : 0;
  if (err == ENOSPC || err == EDQUOT || err == EFBIG)
    return std::string("no room on the disk for the database (") + std::strerror(err) + ")";
  return err != 0 ? message + " (" + std::strerror(err) + ")" : message;
}

class SqliteSession : public SqlSession {
 public:
  explicit SqliteSession(std::string path) : path_(std::move(path)) {
    // One connection a store, used by one thread: SQLite's own locks between threads are not needed.
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
      const std::string why = db_ ? Reason(rc) : sqlite3_errstr(rc);
      sqlite3_close(db_);
      db_ = nullptr;
      throw SqlError(why);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    Run("PRAGMA foreign_keys = ON");
  }
  ~SqliteSession() override {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement.handle);
    sqlite3_close(db_);
  }
  SqliteSession(const SqliteSession&) = delete;
  SqliteSession& operator=(const SqliteSession&) = delete;

  const std::string& Name() const override { return path_; }
  const SqlDialect& Dialect() const override { return kSqlite; }

  bool ReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

  // Readers do not wait for a writer.
  void PrepareForWriting() {
    Run("PRAGMA journal_mode = WAL");
    // A commit is written to the log before it counts, so a killed program loses nothing it was told
    // was kept; the log reaches the disk at each checkpoint and when the last copy closes the
    // database, so a power cut may take back the last commits but never leaves a damaged file.
    Run("PRAGMA synchronous = NORMAL");
  }

  void Begin(Transaction kind) override { Run(kind == Transaction::Read ? "BEGIN" : "BEGIN IMMEDIATE"); }
  void Commit() override { Run("COMMIT"); }
  void Rollback() noexcept override {
    // A full disk or a failed write may have ended the transaction already.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }

  void Execute(const std::string& sql) override { Run(sql.c_str()); }

  std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& values) override {
    Statement& st = Prepared(sql);
    sqlite3_stmt* s = st.handle;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (st.slots.size() != values.size())
      throw SqlError("a statement of " + std::to_string(st.slots.size()) + " values was given " +
                     std::to_string(values.size()));
    for (size_t k = 0; k < values.size(); ++k) Bind(s, st.slots[k], values[k]);
    std::vector<SqlRow> rows;
    for (;;) {
      const int rc = sqlite3_step(s);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        const std::string why = Reason(rc);
        sqlite3_reset(s);
        throw SqlError(why);
      }
      SqlRow& row = rows.emplace_back();
      const int columns = sqlite3_column_count(s);
      row.reserve(static_cast<size_t>(columns));
      for (int c = 0; c < columns; ++c) row.push_back(Column(s, c));
    }
    sqlite3_reset(s);
    return rows;
  }

 private:
  struct Statement {
    sqlite3_stmt* handle = nullptr;
    std::vector<int> slots;  // the parameter index of $1, $2 ...
  };

  std::string Reason(int rc) const { return WhyFailed(db_, rc, sqlite3_errmsg(db_)); }

  void Run(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
      const std::string why = WhyFailed(db_, rc, message ? message : sqlite3_errstr(rc));
      sqlite3_free(message);
      throw SqlError(why);
    }
  }

  Statement& Prepared(const std::string& sql) {
    if (const auto found = statements_.find(sql); found != statements_.end()) return found->second;
    Statement st;
    const int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size() + 1), SQLITE_PREPARE_PERSISTENT,
                                      &st.handle, nullptr);
    if (rc != SQLITE_OK) throw SqlError(Reason(rc));
    const int count = sqlite3_bind_parameter_count(st.handle);
    for (int n = 1; n <= count; ++n) {
      const int slot = sqlite3_bind_parameter_index(st.handle, ("$" + std::to_string(n)).c_str());
      if (slot == 0) {
        sqlite3_finalize(st.handle);
        throw SqlError("a statement without its value $" + std::to_string(n));
      }
      st.slots.push_back(slot);
    }
    return statements_.emplace(sql, std::move(st)).first->second;
  }

  void Bind(sqlite3_stmt* s, int slot, const SqlValue& v) {
    int rc = SQLITE_OK;
    if (IsNull(v)) rc = sqlite3_bind_null(s, slot);
    else if (const int64_t* i = std::get_if<int64_t>(&v)) rc = sqlite3_bind_int64(s, slot, *i);
    else if (const double* d = std::get_if<double>(&v)) rc = sqlite3_bind_double(s, slot, *d);
    else {
      const std::string& t = std::get<std::string>(v);
      // The values outlive the statement's run: SQLite need not copy them.
      rc = sqlite3_bind_text64(s, slot, t.data(), t.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    if (rc != SQLITE_OK) throw SqlError(Reason(rc));
  }

  static SqlValue Column(sqlite3_stmt* s, int c) {
    switch (sqlite3_column_type(s, c)) {
      case SQLITE_NULL: return SqlValue();
      case SQLITE_INTEGER: return SqlValue(static_cast<int64_t>(sqlite3_column_int64(s, c)));
      case SQLITE_FLOAT: return SqlValue(sqlite3_column_double(s, c));
      default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
        return SqlValue(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, c))));
      }
    }
  }

  std::string path_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Statement, std::less<>> statements_;
};

}  // namespace

std::unique_ptr<ResultsStore> OpenSqliteStore(const std::string& path) {
  try {
    auto session = std::make_unique<SqliteSession>(path);
    // A database this copy cannot write would take no report: the analyst is told at the start.
    if (session->ReadOnly()) {
      const int err = ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
      throw StoreFailure(path + " not opened: it cannot be written" +
                         (err ? std::string(" (") + std::strerror(err) + ")" : std::string()));
    }
    // The version is read before anything is written: a newer database is left byte for byte as it was.
    const int stored = StoredSchemaVersion(*session);
    RefuseNewerSchema(*session, stored);
    if (stored == 0) {
      const std::vector<SqlRow> tables = InTransaction(*session, Transaction::Read, [&] {
        return session->Query(std::string(kSqlite.tableNames), {});
      });
      if (!tables.empty())
        throw StoreFailure(path + " holds the tables of another program, not CHEMREP's results: it is not changed");
    }
    session->PrepareForWriting();
    BringSchemaUpToDate(*session, stored);
    return std::make_unique<SqlResultsStore>(std::move(session));
  } catch (const SqlError& e) {
    throw StoreFailure(path + " not opened: " + e.what());
  }
}

}  // namespace chemrep
