// The SQLite file's own failures: a file that is no database or another program's, a database that
// cannot be written, a disk that fills up in the middle of a report.
#include "store/sqlite_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "store/report_records.h"
#include "store/scratch_database.h"

namespace chemrep::testing {
namespace {

namespace fs = std::filesystem;

std::string MessageOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const StoreFailure& e) {
    return e.what();
  }
  return "(no failure)";
}

TEST(SqliteStore, AFileThatIsNoDatabaseIsRefusedAndLeftAsItWas) {
  ScratchDatabase db(Backend::Sqlite);
  std::string text;
  for (int k = 0; k < 200; ++k) text += "L26-1216-03, 95, 102, 88\r\n";
  std::ofstream(db.sqlitePath, std::ios::binary) << text;
  EXPECT_EQ(MessageOf([&] { db.Open(); }), db.sqlitePath + " not opened: file is not a database");
  EXPECT_EQ(db.FileBytes(), text);
  EXPECT_EQ(std::distance(fs::directory_iterator(db.dir), fs::directory_iterator()), 1) << "nothing left beside it";
}

TEST(SqliteStore, AnotherProgramsDatabaseIsRefusedAndLeftAsItWas) {
  ScratchDatabase db(Backend::Sqlite);
  db.ExecuteRaw("CREATE TABLE invoice (number INTEGER, amount REAL); INSERT INTO invoice VALUES (1, 9.5)");
  const std::string bytes = db.FileBytes();
  EXPECT_EQ(MessageOf([&] { db.Open(); }),
            db.sqlitePath + " holds the tables of another program, not CHEMREP's results: it is not changed");
  EXPECT_EQ(db.FileBytes(), bytes);
}

TEST(SqliteStore, AMissingDirectoryIsNamedWithItsReason) {
  ScratchDatabase db(Backend::Sqlite);
  const std::string path = (db.dir / "no such folder" / "CHEMREP.DB").string();
  EXPECT_EQ(MessageOf([&] { OpenSqliteStore(path); }),
            path + " not opened: unable to open database file (No such file or directory)");
}

// Runs work in a child process as a user who owns none of the test's files (the tests may run as root,
// whom no file mode stops) and returns what the child wrote to its pipe.
std::string AsAnotherUser(const std::function<std::string()>& work) {
  int pipe[2];
  if (::pipe(pipe) != 0) return "(no pipe)";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
    std::string answer;
    try {
      answer = work();
    } catch (const std::exception& e) {
      answer = std::string("(unexpected) ") + e.what();
    }
    if (::write(pipe[1], answer.data(), answer.size()) < 0) ::_exit(101);
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string answer;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return answer;
}

TEST(SqliteStore, ADatabaseThatCannotBeWrittenIsRefusedAtTheStart) {
  ScratchDatabase db(Backend::Sqlite);
  db.Open()->Store(QuanRecord("KEPT", 6));
  const std::string before = db.Snapshot();
  const std::string bytes = db.FileBytes();
  fs::permissions(db.dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(db.sqlitePath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  EXPECT_EQ(AsAnotherUser([&] { return MessageOf([&] { db.Open(); }); }),
            db.sqlitePath + " not opened: it cannot be written (Permission denied)");
  EXPECT_EQ(db.FileBytes(), bytes);
  fs::permissions(db.sqlitePath, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(db.Snapshot(), before);
}

TEST(SqliteStore, AFullDiskInTheMiddleOfAReportStoresNoneOfIt) {
  ScratchDatabase db(Backend::Sqlite);
  std::unique_ptr<ResultsStore> store = db.Open();
  store->Store(QuanRecord("KEPT", 6));
  const std::string before = db.Snapshot();
  const std::uintmax_t used = fs::file_size(db.sqlitePath + "-wal");

  // Files may grow by one page more from here on, as on a disk that is nearly full.
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = used + 4096;
  ::setrlimit(RLIMIT_FSIZE, &small);
  const std::string message = MessageOf([&] { store->Store(QuanRecord("L26-1216-03", 300)); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);

  // SQLite tells a write that the file system refused (a full disk says "database or disk is full").
  EXPECT_EQ(message.rfind("report of L26-1216-03 not stored: ", 0), 0u) << message;
  EXPECT_NE(message.find("disk"), std::string::npos) << message;
  EXPECT_EQ(db.Snapshot(), before);
  // With room again the same store goes on, and the database is whole.
  const ReportRecord next = QuanRecord("L26-1216-03", 300);
  EXPECT_EQ(store->Report(store->Store(next)), next);
  EXPECT_EQ(db.QueryRaw("PRAGMA integrity_check")[0][0], "ok");
}

}  // namespace
}  // namespace chemrep::testing
