// What the results store asks of a database system: transactions, statements with bound values, and
// the few words of the schema in which SQLite and PostgreSQL differ.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace chemrep {

// A value bound to a statement or read from a row: NULL, an integer, a number or a text.
using SqlValue = std::variant<std::monostate, int64_t, double, std::string>;
using SqlRow = std::vector<SqlValue>;

// Why the database refused or failed a statement, in its own words (no password in them).
class SqlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The words of the schema text that differ between the systems: {id}, {integer}, {real} and {strict}.
struct SqlDialect {
  std::string_view id;       // an integer primary key the database numbers itself
  std::string_view integer;  // a 64-bit integer column
  std::string_view real;     // a double-precision column
  std::string_view strict;   // what ends a table whose columns take only values of their type
  std::string_view tableNames;  // a query of the names of the tables of the database (or schema)
};

// The schema text with the dialect's words in place of its {words}.
std::string InDialect(std::string_view sql, const SqlDialect& dialect);

enum class Transaction {
  Read,    // reads one consistent state of the database
  Write,   // takes the database for writing at once, so a second writer waits rather than fails
  Schema,  // also keeps every other copy of the program from changing the schema until it ends
};

class SqlSession {
 public:
  virtual ~SqlSession() = default;
  // The database as messages name it, without a password.
  virtual const std::string& Name() const = 0;
  virtual const SqlDialect& Dialect() const = 0;
  virtual void Begin(Transaction kind) = 0;
  virtual void Commit() = 0;
  // Takes back all of the transaction begun; never throws.
  virtual void Rollback() noexcept = 0;
  // Runs statements that take no values (the schema's), in the transaction begun.
  virtual void Execute(const std::string& sql) = 0;
  // Runs one statement with values bound to $1, $2 ... in the transaction begun; the rows it gives.
  virtual std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& values) = 0;
};

// Runs work in a transaction of that kind: committed when it returns, rolled back whole when it throws.
template <typename Work>
auto InTransaction(SqlSession& session, Transaction kind, Work&& work) {
  session.Begin(kind);
  try {
    if constexpr (std::is_void_v<decltype(work())>) {
      work();
      session.Commit();
    } else {
      auto result = work();
      session.Commit();
      return result;
    }
  } catch (...) {
    session.Rollback();
    throw;
  }
}

// A row's value read as what the column holds (a system that sends every value as text included).
bool IsNull(const SqlValue& v);
int64_t IntegerOf(const SqlValue& v);
double NumberOf(const SqlValue& v);
std::string TextOf(const SqlValue& v);
std::optional<double> OptionalNumberOf(const SqlValue& v);
std::optional<std::string> OptionalTextOf(const SqlValue& v);

// A number as the shortest text that reads back as exactly the same double.
std::string ExactNumberText(double v);

}  // namespace chemrep
