// The PostgreSQL server's own failures: a connection refused (its message without the password) and a
// database that may only be read.
#include "store/postgres_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "store/report_records.h"
#include "store/scratch_database.h"

namespace chemrep::testing {
namespace {

std::string MessageOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const StoreFailure& e) {
    return e.what();
  }
  return "(no failure)";
}

TEST(PostgresStore, ARefusedConnectionSaysSoWithoutThePassword) {
  // A socket directory where no server listens, and a port of this machine that no one listens on.
  ScratchDatabase scratch(Backend::Sqlite);
  const std::string socketDir = scratch.dir.string();
  const struct {
    std::string given, named;
  } cases[] = {
      {"postgresql://lab:s3cret-pw@/chemrep?host=" + socketDir, "postgresql://lab@/chemrep?host=" + socketDir},
      {"postgres://lab:s3cret-pw@127.0.0.1:1/chemrep?connect_timeout=5", "postgres://lab@127.0.0.1:1/chemrep?connect_timeout=5"},
      {"postgresql:///chemrep?host=" + socketDir + "&password=s3cret-pw&user=lab",
       "postgresql:///chemrep?host=" + socketDir + "&user=lab"},
      {"host=" + socketDir + " user=lab password='s3cret-pw' dbname=chemrep",
       "host=" + socketDir + " user=lab dbname=chemrep"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    const std::string message = MessageOf([&] { OpenPostgresStore(c.given); });
    EXPECT_EQ(message.rfind(c.named + " not opened: ", 0), 0u) << message;
    EXPECT_NE(message.find("connect"), std::string::npos) << message;
    EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
  }
}

TEST(PostgresStore, ADatabaseThatMayOnlyBeReadIsReadAndRefusesToStore) {
  ScratchDatabase db(Backend::Postgres);
  if (!db.unavailable().empty()) GTEST_SKIP() << db.unavailable();
  const ReportRecord kept = QuanRecord("KEPT", 6);
  const int64_t number = db.Open()->Store(kept);
  const std::string name = db.QueryRaw("SELECT current_database()")[0][0];
  db.ExecuteRaw("ALTER DATABASE " + name + " SET default_transaction_read_only = on");
  const std::string before = db.Snapshot();

  std::unique_ptr<ResultsStore> store = db.Open();
  EXPECT_EQ(store->Report(number), kept);
  const std::string message = MessageOf([&] { store->Store(QuanRecord("L26-1216-03")); });
  EXPECT_EQ(message, "report of L26-1216-03 not stored: ERROR:  cannot execute INSERT in a read-only transaction");
  EXPECT_EQ(MessageOf([&] { store->ImportHoldLines("SR021100.VO", {"x"}); }),
            "hold lines of SR021100.VO not imported: ERROR:  cannot execute INSERT in a read-only transaction");
  EXPECT_EQ(db.Snapshot(), before);
}

}  // namespace
}  // namespace chemrep::testing
