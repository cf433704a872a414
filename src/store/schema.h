// The results database's schema: its versions in order, each a migration from the one before, the
// same text for SQLite and PostgreSQL.
#pragma once
#include <string_view>
#include <vector>

#include "store/sql_session.h"

namespace chemrep {

struct Migration {
  int version;
  std::string_view what;  // what the version adds
  std::string_view sql;   // in the dialect's {words}
};

// Every migration, oldest first; the last one's version is the schema this program writes.
const std::vector<Migration>& Migrations();
int KnownSchemaVersion();

// The schema version a database holds (0 for one without the version table), read without writing.
int StoredSchemaVersion(SqlSession& session);

// Refuses a database whose schema is newer than this program knows: a StoreFailure saying so, and
// nothing written.
void RefuseNewerSchema(SqlSession& session, int stored);

// Runs each migration the database has not had (it held version `stored`), in order, each in a
// transaction of its own that also records its version; a copy that opens the database at the same
// time waits, then finds nothing to do. A database already up to date is not written.
void BringSchemaUpToDate(SqlSession& session, int stored);

}  // namespace chemrep
