// Writes that fail, one table per kind of write: the failure, the message the analyst is shown, and
// the bytes on disk before and after (nothing stored before is lost). Full disks come from a file size
// limit, read-only directories from a copy of the program run as an unprivileged user (the tests may
// run as root, whom permissions do not stop), vanished directories from removing them mid-run, and
// printers from real destinations.
#include <gmock/gmock.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/files.h"
#include "platform/printer.h"
#include "shell/surrogate_report_job.h"
#include "scenario/quanreport_lab.h"
#include "shell/start_up.h"
#include "text/fixed.h"

namespace chemrep::testing {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// How a write is made to fail.
enum class Fault { DiskFull, ReadOnlyFilesDir, VanishedFilesDir };

const char* Name(Fault f) {
  switch (f) {
    case Fault::DiskFull: return "disk full";
    case Fault::ReadOnlyFilesDir: return "read-only FilesDir";
    case Fault::VanishedFilesDir: return "FilesDir vanished";
  }
  return "";
}

class FaultInjection : public QuanRoad {
 protected:
  // The message window's text, its lines joined by " | ".
  std::string MessageShown() const {
    std::string out;
    for (int row = 7; row <= 12; ++row) {
      const std::string line = Trim(At(row, 11, 58));
      if (line.empty()) continue;
      if (!out.empty()) out += " | ";
      out += line;
    }
    return out;
  }

  // Runs body as it is (it returns what it saw), or for a read-only FilesDir in a copy of this
  // process as an unprivileged user, with FilesDir made read-only for it.
  std::string Run(Fault fault, const std::function<std::string()>& body) {
    if (fault != Fault::ReadOnlyFilesDir) return body();
    fs::permissions(dir, fs::perms::all);
    for (const auto& e : fs::recursive_directory_iterator(dir))
      fs::permissions(e.path(), e.is_directory() ? fs::perms::all : fs::perms(0644));
    fs::permissions(dir / "ref", fs::perms(0555));
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe[0]);
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
      const std::string seen = body();
      ssize_t n = ::write(pipe[1], seen.data(), seen.size());
      ::_exit(n == static_cast<ssize_t>(seen.size()) ? 0 : 101);
    }
    ::close(pipe[1]);
    std::string seen;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipe[0], buf, sizeof buf)) > 0;) seen.append(buf, static_cast<size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::permissions(dir / "ref", fs::perms::all);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged copy ended badly";
    return seen;
  }

  // Sets the fault up just before the write (called from the keys, when the write is next).
  void Inject(Fault fault, uint64_t room) {
    if (fault == Fault::DiskFull) DiskFullAfter(room);
    if (fault == Fault::VanishedFilesDir) fs::remove_all(dir / "ref");
  }
};

struct FaultCase {
  Fault fault;
  const char* message;
};

// A whole-file save: the letterhead, typed in full and saved when the last footer line is entered.
TEST_F(FaultInjection, AWholeFileSave) {
  const std::vector<FaultCase> table = {
      {Fault::DiskFull, "DISK FULL | CHEMREP needs disk space for temporary file storage. | Press any key to continue"},
      {Fault::ReadOnlyFilesDir, "PATH/FILE access error | Press any key to continue."},
      {Fault::VanishedFilesDir, "PATH not found | ref/REPORTS.FRM | Press any key to continue."},
  };
  Begin();
  const std::string before = Read("ref/REPORTS.FRM");
  for (const FaultCase& row : table) {
    SCOPED_TRACE(Name(row.fault));
    if (!Exists("ref/REPORTS.FRM")) Write("ref/REPORTS.FRM", before);
    const std::string seen = Run(row.fault, [&] {
      std::string message;
      keys = ScriptedBackend{};
      keys.Keys({kDown, kDown, kDown, kDown, kEnter});         // file maintenance
      keys.Keys({kDown, kDown, kDown, kDown, kDown, kDown, kEnter});  // CREATE REPORTS FILE
      keys.Line("NEW LAB");
      for (int i = 0; i < 6; ++i) keys.Line("");
      keys.Then([&] { Inject(row.fault, before.size() / 2); });
      keys.Line("");
      keys.Then([&] {
        message = MessageShown();
        DiskHasRoom();
      });
      keys.Key1(' ');
      keys.Keys({kEnd, kEnter, kEnd, kEnter});
      RunProgramToEnd();
      return message;
    });
    EXPECT_EQ(seen, row.message);
    if (row.fault == Fault::VanishedFilesDir) {
      EXPECT_FALSE(Exists("ref")) << "nothing is made in its place";
    } else {
      EXPECT_EQ(Read("ref/REPORTS.FRM"), before) << "the old letterhead, byte for byte";
    }
    for (const auto& e : fs::directory_iterator(Exists("ref") ? dir / "ref" : dir))
      EXPECT_EQ(e.path().filename().string()[0] == '.', false) << "left: " << e.path().filename();
  }
}

// A hold-file append: a sample printed, its hold line appended to SURRHOLD.VO with earlier lines.
TEST_F(FaultInjection, AHoldFileAppend) {
  const std::vector<FaultCase> table = {
      {Fault::DiskFull, "DISK FULL | CHEMREP needs disk space for temporary file storage. | Press any key to continue"},
      {Fault::ReadOnlyFilesDir, "PATH/FILE access error | Press any key to continue."},
  };
  WriteMethod(3);
  WriteQuan("RUN1.VO", {"20", "", "7"}, ">VO0114A::D1");
  Begin();
  const std::string earlier = " 9 ,L4501-01,01/13/94,10:02:11,01-12-1994,>VO0113A::D1,water, 97, 101\r\n";
  for (const FaultCase& row : table) {
    SCOPED_TRACE(Name(row.fault));
    Write("ref/SURRHOLD.VO", earlier);
    const std::string seen = Run(row.fault, [&] {
      std::string message;
      keys = ScriptedBackend{};
      printer.bytes.clear();
      KeysToQuanReport();
      KeysForSample(SampleKeys{});
      keys.Then([&] { Inject(row.fault, earlier.size() + 10); });
      keys.Key1(kEsc);  // the review ends: the report is printed, then the line appended
      keys.Then([&] {
        message = MessageShown();
        DiskHasRoom();
      });
      keys.Key1(' ');
      keys.Keys({kEnd, kEnter});
      RunProgramToEnd();
      return message;
    });
    EXPECT_EQ(seen, row.message);
    EXPECT_EQ(Read("ref/SURRHOLD.VO"), earlier) << "no part of the new line, every earlier one";
  }
}

// The printer: real destinations that fail, from the report road. No hold line is stored for a report
// that did not print, and the earlier lines stay.
TEST_F(FaultInjection, ThePrinter) {
  fs::create_directory(dir / "PRINTDIR");
  const std::pair<const char*, const char*> table[] = {
      {"PRINTDIR", "DEVICE UNAVAILABLE | PRINTDIR | ** please fix ** | Press any key when device ready."},
      {"/dev/full", "DISK FULL | CHEMREP needs disk space for temporary file storage. | Press any key to continue"},
      {"|false", "DEVICE UNAVAILABLE | |false | ** please fix ** | Press any key when device ready."},
      {"|no-such-print-command",
       "DEVICE UNAVAILABLE | |no-such-print-command | ** please fix ** | Press any key when device ready."},
  };
  WriteMethod(3);
  WriteQuan("RUN1.VO", {"20", "", "7"}, ">VO0114A::D1");
  Begin();
  const std::string earlier = " 9 ,L4501-01,01/13/94,10:02:11,01-12-1994,>VO0113A::D1,water, 97, 101\r\n";
  Write("ref/SURRHOLD.VO", earlier);
  for (const auto& [destination, shown] : table) {
    SCOPED_TRACE(destination);
    std::unique_ptr<PrinterSink> sink = MakePrinter(destination);
    Program q{con, *sink, clock};
    std::string message;
    keys = ScriptedBackend{};
    KeysToQuanReport();
    KeysForSample(SampleKeys{});
    keys.Key1(kEsc);
    keys.Then([&] { message = MessageShown(); });
    // The run ends here: the exit sends a printer code too, which this printer would refuse again.
    EXPECT_THROW(RunProgram(q), ScriptExhausted);
    EXPECT_EQ(message, shown);
    EXPECT_EQ(Read("ref/SURRHOLD.VO"), earlier) << "no hold line for a report that was not printed";
  }
}

// A worksheet: the surrogate report's worksheet on a full disk. The hold file's lines are not lost:
// the report still prints them, and they go to the archive as after any report.
TEST_F(FaultInjection, AWorksheet) {
  Settings s;
  s.FilesDir = "ref/";
  WriteConfig(s);
  StartUpOnly();
  Begin();
  WriteMethod(3);
  Write("ref/SURROGAT.VO", "V    1  2 50 50");
  const std::string hold = " 8 ,L26-1209-01,12/09/26,10:00:00,12-08-26,>VO1209A::D1,water, 98, 103\r\n";
  Write("ref/SURRHOLD.VO", hold);
  clock.now = DateTime{2026, 12, 23, 13, 20, 0, 50};
  std::string message;
  keys.Line("VO");
  keys.Then([&] {
    message = MessageShown();
    DiskHasRoom();
  });
  keys.Key1(' ');
  DiskFullAfter(16);
  PrintSurrogateReport(p);
  DiskHasRoom();
  EXPECT_EQ(message, "DISK FULL | CHEMREP needs disk space for temporary file storage. | Press any key to continue");
  EXPECT_FALSE(Exists("ref/SRVO0050.WKS")) << "no half worksheet";
  EXPECT_THAT(printer.bytes, HasSubstr("L26-1209-01")) << "the report itself prints the lines";
  EXPECT_EQ(Read("ref/SR800050.VO"), hold) << "the hold lines, archived whole";
  for (const auto& e : fs::directory_iterator(dir / "ref"))
    EXPECT_NE(e.path().filename().string()[0], '.') << "left: " << e.path().filename();
}

}  // namespace
}  // namespace chemrep::testing
