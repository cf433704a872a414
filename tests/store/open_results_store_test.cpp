// Which database a run opens from what the analyst named, and passwords kept out of every name shown.
#include "store/results_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "store/report_records.h"
#include "store/scratch_database.h"
#include "support/command_output.h"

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

// The PostgreSQL client is a module: a run that keeps its results elsewhere never loads it, and a program
// without its module says which file is missing instead of starting without it or failing to start.
TEST(OpenResultsStore, ThePostgresClientIsLoadedOnlyForAServerAndItsAbsenceIsNamed) {
  ScratchDatabase scratch(Backend::Sqlite);
  const auto [libraries, shown] = RunCommand("LD_DEBUG=libs " + std::string(CHEMREP_BINARY) + " --version 2>&1");
  ASSERT_EQ(shown, 0) << libraries;
  EXPECT_NE(libraries.find("libc.so"), std::string::npos) << "the loader's trace is not there: " << libraries;
  EXPECT_EQ(libraries.find("libpq"), std::string::npos) << libraries;

  // A copy of the program alone in a folder, as a package that lost its module would leave it.
  const fs::path alone = scratch.dir / "bin";
  fs::create_directory(alone);
  fs::copy_file(CHEMREP_BINARY, alone / "chemrep");
  const auto [said, status] =
      RunCommand("cd " + scratch.dir.string() + " && " + (alone / "chemrep").string() +
          " results --database 'postgresql://lab:secret@/chemrep?host=" + scratch.dir.string() + "' 2>&1");
  EXPECT_NE(status, 0) << said;
  EXPECT_NE(said.find("postgresql://lab@/chemrep?host=" + scratch.dir.string() +
                      " not opened: the program's module "),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("chemrep-postgres.so cannot be loaded: cannot open shared object file"), std::string::npos)
      << said;
  EXPECT_EQ(said.find("secret"), std::string::npos) << said;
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
