// Which database a run opens from what the analyst named, and passwords kept out of every name shown.
#include "store/results_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "store/report_records.h"
#include "store/scratch_database.h"

namespace chemrep::testing {
namespace {

namespace fs = std::filesystem;

TEST(OpenResultsStore, EachSpecOpensItsDatabase) {
  ScratchDatabase scratch(Backend::Sqlite);
  const fs::path old = fs::current_path();
  fs::current_path(scratch.dir);
  const std::string files = (scratch.dir / "files").string();
  fs::create_directory(files);
  const struct {
    std::string named, filesDir, file;
  } cases[] = {
      {"", files + "/", "files/CHEMREP.DB"},
      {"", files, "files/CHEMREP.DB"},
      {"results.db", files + "/", "results.db"},
      {"archive/LAB2026.DB", files + "/", "archive/LAB2026.DB"},
  };
  fs::create_directory(scratch.dir / "archive");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named + " in " + c.filesDir);
    std::unique_ptr<ResultsStore> store = OpenResultsStore(c.named, c.filesDir);
    ASSERT_NE(store, nullptr);
    const int64_t number = store->Store(QuanRecord(c.file));
    EXPECT_TRUE(fs::exists(scratch.dir / c.file));
    EXPECT_EQ(OpenResultsStore(c.named, c.filesDir)->Report(number), QuanRecord(c.file));
  }
  EXPECT_EQ(OpenResultsStore("none", files), nullptr);
  EXPECT_FALSE(fs::exists(scratch.dir / "none"));
  fs::current_path(old);
}

TEST(OpenResultsStore, ASpecOfNoKnownKindIsRefusedWithoutItsPassword) {
  const struct {
    const char* named;
    const char* message;
  } cases[] = {
      {"results.txt", "results database \"results.txt\" not opened: name an SQLite file ending in .db, a "
                      "postgresql:// URI, or none"},
      {"mysql://lab:pw@db/lab", "results database \"mysql://lab:pw@db/lab\" not opened: name an SQLite file ending "
                                "in .db, a postgresql:// URI, or none"},
      {"host=db password=pw", "results database \"host=db\" not opened: name an SQLite file ending in .db, a "
                              "postgresql:// URI, or none"},
      {"/srv/lab/.db", "results database \"/srv/lab/.db\" not opened: name an SQLite file ending in .db, a "
                       "postgresql:// URI, or none"},
  };
  for (const auto& c : cases) {
    try {
      OpenResultsStore(c.named, "");
      ADD_FAILURE() << c.named << " opened";
    } catch (const StoreFailure& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(OpenResultsStore, APostgresUriGoesToTheServer) {
  ScratchDatabase scratch(Backend::Sqlite);
  try {
    OpenResultsStore("postgresql://lab:pw@/chemrep?host=" + scratch.dir.string(), "");
    ADD_FAILURE() << "opened";
  } catch (const StoreFailure& e) {
    EXPECT_EQ(std::string(e.what()).rfind("postgresql://lab@/chemrep?host=" + scratch.dir.string() + " not opened: ", 0),
              0u)
        << e.what();
  }
}

TEST(ChosenDatabase, TheOptionBeforeTheEnvironment) {
  ::setenv("CHEMREP_DATABASE", "postgresql://lims/results", 1);
  EXPECT_EQ(ChosenDatabase("lab.db"), "lab.db");
  EXPECT_EQ(ChosenDatabase(""), "");
  EXPECT_EQ(ChosenDatabase(std::nullopt), "postgresql://lims/results");
  ::unsetenv("CHEMREP_DATABASE");
  EXPECT_EQ(ChosenDatabase(std::nullopt), "");
}

TEST(WithoutPassword, TakesThePasswordOutOfEveryForm) {
  const struct {
    const char* named;
    const char* shown;
  } cases[] = {
      {"postgresql://lab:secret@db.lab:5433/results", "postgresql://lab@db.lab:5433/results"},
      {"postgres://lab:p%40ss:w@rd@db/results", "postgres://lab@db/results"},
      {"postgresql://lab@db/results", "postgresql://lab@db/results"},
      {"postgresql://db/results?user=lab&password=secret&sslmode=require",
       "postgresql://db/results?user=lab&sslmode=require"},
      {"postgresql://db/results?password=secret", "postgresql://db/results"},
      {"postgresql:///results?host=/run/postgresql", "postgresql:///results?host=/run/postgresql"},
      {"host=db user=lab password=secret dbname=results", "host=db user=lab dbname=results"},
      {"password = 'it\\'s a \\\\ secret' host=db", " host=db"},
      {"host=db password=secret", "host=db"},
      {"/srv/lab/CHEMREP.DB", "/srv/lab/CHEMREP.DB"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutPassword(c.named), c.shown) << c.named;
}

}  // namespace
}  // namespace chemrep::testing
