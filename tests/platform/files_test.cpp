// File access: files written whole or not at all, record files, names found regardless of case, and
// system errors turned into the analyst's failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cerrno>
#include <functional>
#include <optional>
#include <thread>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/files.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

TEST(Failures, SystemErrorsMapToTheNearestFailure) {
  const std::pair<int, int> cases[] = {
      {ENOENT, 53}, {ENOTDIR, 76}, {ENOSPC, 61}, {EDQUOT, 61}, {EROFS, 70},
      {EACCES, 75}, {EPERM, 75},   {EISDIR, 75}, {EEXIST, 58}, {ENAMETOOLONG, 64},
  };
  for (const auto& [err, number] : cases) EXPECT_EQ(FailureFromErrno(err), number) << err;
  try {
    ThrowErrno(ENOSPC, "write", "ref/NAMES.BNW");
    ADD_FAILURE() << "no failure thrown";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, 61);
    EXPECT_NE(f.detail.find("write ref/NAMES.BNW"), std::string::npos);
    EXPECT_EQ(f.fileName, "ref/NAMES.BNW") << "the failure names its file for the message";
  }
}

class Files : public Lab {
 protected:
  // How the appender of ArchivedWhileAppending appends.
  enum class Appender { OpenedEachTime, KeptOpen, KeptWithItsLock };
  // Appends 3000 hold lines while the file is archived again and again under its append lock.
  void ArchivedWhileAppending(Appender how);
};

TEST_F(Files, NamesAreFoundIgnoringCaseButCreatedAsGiven) {
  Write("lab/names.bnw", "list");
  EXPECT_EQ(ResolveForRead("lab/NAMES.BNW"), "lab/names.bnw");
  EXPECT_TRUE(CanRead("lab/NAMES.BNW"));
  EXPECT_EQ(ReadFileBytes("lab/Names.Bnw"), "list");
  EXPECT_EQ(ResolveForRead("lab/OTHER.BNW"), "lab/OTHER.BNW") << "no match: the name as given";
  EXPECT_FALSE(CanRead("LAB/names.bnw")) << "directories are not looked up ignoring case";
  WriteFileAtomic("lab/NEW.BNW", "x");
  EXPECT_TRUE(Exists("lab/NEW.BNW"));
}

TEST_F(Files, ReadingAMissingFileIsFailure53) {
  try {
    ReadFileBytes("NOFILE.CFG");
    ADD_FAILURE() << "no failure thrown";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, kFileNotFound);
  }
}

TEST_F(Files, WholeFileReplacesTheOldOneUnderItsOwnName) {
  Write("Report.frm", "old");
  WriteFileAtomic("REPORT.FRM", "new contents");
  EXPECT_EQ(Read("Report.frm"), "new contents");
  EXPECT_FALSE(Exists("REPORT.FRM")) << "no second file beside the first";
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no temporary file is left";
}

// A disk that fills while a file is written whole: the failure is "DISK FULL" and the old file stays
// as it was, with no temporary file left.
TEST_F(Files, AFailedWholeFileWriteLeavesTheOldFile) {
  Write("CHEMREP.EPA", "old");
  DiskFullAfter(16);
  int16_t number = 0;
  try {
    WriteFileAtomic("CHEMREP.EPA", std::string(100, 'x'));
  } catch (const Failure& f) {
    number = f.number;
  }
  DiskHasRoom();
  EXPECT_EQ(number, kDiskFull);
  EXPECT_EQ(Read("CHEMREP.EPA"), "old");
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no temporary file is left";
}

// A file created in a directory that is not there is "PATH not found", never the missing-file
// message (which would name some other file).
TEST_F(Files, CreatingAFileInAMissingDirectoryIsPathNotFound) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"whole file", [] { WriteFileAtomic("NODIR/X.CFG", "x"); }},
      {"append", [] { AppendToFile("NODIR/SURRHOLD.VO", "x"); }},
      {"record file created", [] { RecordFile f("NODIR/NAMES.TMP", 8, RecordFile::Mode::Create); }},
      {"record file opened to write", [] { RecordFile f("NODIR/NAMES.VOW", 8, RecordFile::Mode::ReadWrite); }},
  };
  for (const auto& [what, create] : cases) {
    SCOPED_TRACE(what);
    try {
      create();
      ADD_FAILURE() << "no failure thrown";
    } catch (const Failure& f) {
      EXPECT_EQ(f.number, kPathNotFound) << f.detail;
    }
  }
  EXPECT_FALSE(Exists("NODIR"));
}

std::vector<std::string> Listing(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// A whole-file save keeps the old file's permissions, never writes through a link planted where a
// temporary name could be guessed, and with the exact name takes the place of a file of another case.
TEST_F(Files, WholeFileSavesKeepTheModeAndFollowNoLink) {
  Write("NAMES.VOW", "old");
  ::chmod((dir / "NAMES.VOW").c_str(), 0640);
  WriteFileAtomic("NAMES.VOW", "new");
  EXPECT_EQ(Read("NAMES.VOW"), "new");
  EXPECT_EQ(ModeOf(dir / "NAMES.VOW"), 0640u) << "the old file's mode";

  // Links planted at the names the old program used, and at the file's own name.
  Write("victim", "keep me");
  for (const std::string& name : {".chemrep-" + std::to_string(::getpid()) + ".tmp", std::string("NAMES.TMP")})
    std::filesystem::create_symlink(dir / "victim", dir / name);
  std::filesystem::create_symlink(dir / "victim", dir / "PRINTER.CFG");
  WriteFileAtomic("PRINTER.CFG", "codes");
  EXPECT_EQ(Read("victim"), "keep me") << "no write went through a link";
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "PRINTER.CFG")) << "the link itself is replaced";
  EXPECT_EQ(Read("PRINTER.CFG"), "codes");

  Write("names.bns", "lower");
  WriteFileAtomic("NAMES.BNS", "upper", SaveName::Exact);
  EXPECT_EQ(Read("NAMES.BNS"), "upper");
  EXPECT_FALSE(Exists("names.bns")) << "one list, under the new name";
  const std::vector<std::string> expected = {".chemrep-" + std::to_string(::getpid()) + ".tmp", "NAMES.BNS",
                                             "NAMES.TMP", "NAMES.VOW", "PRINTER.CFG", "victim"};
  EXPECT_EQ(Listing(dir), expected) << "no temporary file is left";
}

// A save takes the mode of the file itself: not that of a link's target, and never set-user-ID or
// set-group-ID, which would make a program of the file run with its owner's rights.
TEST_F(Files, WholeFileSavesNeverTakeTheModeOfALinkOrSetId) {
  Write("target", "a program of someone's");
  ::chmod((dir / "target").c_str(), 06755);
  std::filesystem::create_symlink(dir / "target", dir / "PRINTER.CFG");
  WriteFileAtomic("PRINTER.CFG", "codes");
  EXPECT_EQ(ModeOf(dir / "PRINTER.CFG") & 07000, 0u) << "the target's mode was copied";
  EXPECT_EQ(ModeOf(dir / "target"), 06755u);

  Write("CHEMREP.CFG", "old");
  ::chmod((dir / "CHEMREP.CFG").c_str(), 06640);
  WriteFileAtomic("CHEMREP.CFG", "new");
  EXPECT_EQ(ModeOf(dir / "CHEMREP.CFG"), 0640u) << "set-user-ID and set-group-ID are dropped, the rest kept";
}

// Appends never follow a link planted under the name of a hold file or of the audit log: the append
// is refused with a message saying so, and the file the link points to is untouched.
TEST_F(Files, AppendsRefuseALinkAndSaySo) {
  Write("outside", "someone else's file\n");
  const std::pair<const char*, std::function<void(const std::string&)>> appends[] = {
      {"SURRHOLD.VO", [](const std::string& path) { AppendToFile(path, "hold line\r\n"); }},
      {"AUDIT.LOG", [](const std::string& path) { AppendDurably(path, "audit line\r\n"); }},
      // A batch's hold file, kept open for its run.
      {"SURRHOLD.BN", [](const std::string& path) { KeptAppendFile(path).Append("hold line\r\n"); }},
  };
  for (const auto& [name, append] : appends) {
    SCOPED_TRACE(name);
    for (const char* target : {"outside", "gone"}) {  // also a link to nowhere, which a create would follow
      std::filesystem::create_symlink(dir / target, dir / name);
      try {
        append(name);
        ADD_FAILURE() << "the append went through the link to " << target;
      } catch (const Failure& f) {
        EXPECT_EQ(f.number, kPathFileAccess);
        ASSERT_EQ(f.lines.size(), 4u);
        EXPECT_EQ(f.lines[1], name);
        EXPECT_NE(f.lines[2].find("is a link"), std::string::npos) << f.lines[2];
      }
      std::filesystem::remove(dir / name);
    }
  }
  EXPECT_EQ(Read("outside"), "someone else's file\n");
  EXPECT_FALSE(Exists("gone"));

  // A link put in the place of a hold file that a run keeps open is refused at the next append too.
  KeptAppendFile kept("SURRHOLD.VO");
  kept.Append("first\r\n");
  std::filesystem::rename(dir / "SURRHOLD.VO", dir / "SR1.VO");
  std::filesystem::create_symlink(dir / "outside", dir / "SURRHOLD.VO");
  EXPECT_EQ(FailureOf([&] { kept.Append("second\r\n"); }), kPathFileAccess);
  EXPECT_EQ(Read("outside"), "someone else's file\n");
  EXPECT_EQ(Read("SR1.VO"), "first\r\n");
}

// A temporary file left by a copy killed just before its rename is removed by the next save of that
// file; one of a copy still running (in the middle of its own save) is left alone.
TEST_F(Files, TheNextSaveRemovesTheTemporaryFilesOfCopiesThatAreGone) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string stale = ".NAMES.VOW." + std::to_string(gone) + ".Ab3dE6gH9j.tmp";
  const std::string running = ".NAMES.VOW." + std::to_string(::getppid()) + ".Zy8xW7vU6t.tmp";
  const std::string other = ".NAMES.VOS." + std::to_string(gone) + ".Ab3dE6gH9j.tmp";
  for (const std::string& name : {stale, running, other}) Write(name, "half");
  WriteFileAtomic("NAMES.VOW", "list");
  EXPECT_FALSE(Exists(stale));
  EXPECT_TRUE(Exists(running)) << "a running copy's save is never disturbed";
  EXPECT_TRUE(Exists(other)) << "only the saved file's own temporary files";
}

// The next file written into a CSV or page file folder removes the temporary files that killed runs
// left there, whatever file they were writing, and never one of a copy that still runs.
TEST_F(Files, RemovingStaleTemporariesOfAFolderSparesRunningCopies) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::vector<std::string> stale = {".RUN1.VO.csv." + std::to_string(gone) + ".Ab3dE6gH9j.tmp",
                                          ".quantitation-report-L1-20261222-143005.pdf." + std::to_string(gone) +
                                              ".Zy8xW7vU6t.tmp"};
  const std::vector<std::string> kept = {".RUN2.VO.csv." + std::to_string(::getpid()) + ".Zy8xW7vU6t.tmp",
                                         "RUN3.VO.csv", ".RUN4.VO.csv." + std::to_string(gone) + ".short.tmp",
                                         "." + std::to_string(gone) + ".Ab3dE6gH9j.tmp"};
  for (const std::string& name : stale) Write("csv/" + name, "half");
  for (const std::string& name : kept) Write("csv/" + name, "kept");
  RemoveStaleTemporariesIn("csv/");
  for (const std::string& name : stale) EXPECT_FALSE(Exists("csv/" + name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(Exists("csv/" + name)) << name;
}

// A reader that holds the append lock across its read and the archiving of a hold file (the surrogate
// report) archives exactly what it read: a line appended meanwhile waits and goes into the new hold file.
// A batch's hold file kept open for its run goes the same way: after an archiving it appends to the
// new file under the name. So does one whose lock the run keeps from one append to the next and lets go
// now and then: the archiving waits for it, and reads every line the run appended under the kept lock.
TEST_F(Files, AppendsWaitForAReaderThatArchivesTheFile) {
  for (const Appender how : {Appender::OpenedEachTime, Appender::KeptOpen, Appender::KeptWithItsLock}) {
    SCOPED_TRACE(how == Appender::OpenedEachTime ? "opened each time"
                 : how == Appender::KeptOpen     ? "kept open"
                                                 : "kept open with its lock");
    std::filesystem::remove(dir / "SURRHOLD.VO");
    ArchivedWhileAppending(how);
  }
}

void Files::ArchivedWhileAppending(Appender how) {
  constexpr int kLines = 3000;
  const std::string prefix = how == Appender::OpenedEachTime ? "SR" : how == Appender::KeptOpen ? "KEPT" : "HELD";
  std::thread appender([how] {
    KeptAppendFile kept("SURRHOLD.VO");
    kept.KeepLockBetweenAppends(how == Appender::KeptWithItsLock);
    for (int k = 0; k < kLines; ++k) {
      const std::string line = " 9 ,L" + std::to_string(k) + ",x\r\n";
      if (how == Appender::OpenedEachTime) {
        AppendToFile("SURRHOLD.VO", line);
        continue;
      }
      kept.Append(line);
      // Let go now and then, as a run does between records, and go on after a record's time.
      if (k % 25 == 24) {
        kept.Release();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    }
    kept.Release();
  });
  int archives = 0, mismatched = 0;
  size_t reported = 0;
  while (reported < static_cast<size_t>(kLines)) {
    std::string read;
    {
      // Only a file that is there is held; the appender makes the next one.
      AppendLock lock("SURRHOLD.VO");
      if (!lock.held()) continue;
      read = Read("SURRHOLD.VO");
      RenameWithoutReplacing("SURRHOLD.VO", prefix + std::to_string(archives) + ".VO");
    }
    const std::string archived = Read(prefix + std::to_string(archives++) + ".VO");
    mismatched += archived != read;
    reported += static_cast<size_t>(std::count(read.begin(), read.end(), '\n'));
  }
  appender.join();
  EXPECT_EQ(mismatched, 0) << "lines archived that the report did not read, of " << archives << " archives";
  EXPECT_EQ(reported, static_cast<size_t>(kLines));
  EXPECT_GT(archives, 1);
}

// A run that keeps a hold file's lock between its appends keeps every other writer out until it lets
// go: another workstation's append waits, then goes in whole after the run's lines, and the run's next
// append, under the lock taken again, goes after that one. A run killed while it keeps the lock lets
// the waiting append in as well.
TEST_F(Files, AnAppendWaitsForALockKeptBetweenAppendsAndLandsWholeAfterThem) {
  auto otherWorkstation = [] {
    const pid_t other = ::fork();
    if (other == 0) {
      AppendToFile("SURRHOLD.VO", " 9 ,other\r\n");
      ::_exit(0);
    }
    return other;
  };
  auto waiting = [](pid_t pid) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return ::waitpid(pid, nullptr, WNOHANG) == 0;
  };
  KeptAppendFile kept("SURRHOLD.VO");
  kept.KeepLockBetweenAppends(true);
  kept.Append(" 9 ,L1\r\n");
  EXPECT_TRUE(kept.LockHeld());
  const pid_t other = otherWorkstation();
  EXPECT_TRUE(waiting(other)) << "the other append waits for the kept lock";
  kept.Append(" 9 ,L2\r\n");
  EXPECT_EQ(Read("SURRHOLD.VO"), " 9 ,L1\r\n 9 ,L2\r\n");
  kept.Release();
  int status = -1;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  kept.Append(" 9 ,L3\r\n");
  kept.Release();
  EXPECT_EQ(Read("SURRHOLD.VO"), " 9 ,L1\r\n 9 ,L2\r\n 9 ,other\r\n 9 ,L3\r\n");

  // Killed with the lock kept: the waiting append goes in after the killed run's lines.
  std::filesystem::remove(dir / "SURRHOLD.VO");
  const pid_t run = ForkHolding([](const std::function<void()>& hold) {
    KeptAppendFile held("SURRHOLD.VO");
    held.KeepLockBetweenAppends(true);
    held.Append(" 9 ,L1\r\n");
    held.Append(" 9 ,L2\r\n");
    hold();
  });
  ASSERT_GT(run, 0);
  const pid_t after = otherWorkstation();
  EXPECT_TRUE(waiting(after));
  ::kill(run, SIGKILL);
  ::waitpid(run, nullptr, 0);
  ASSERT_EQ(::waitpid(after, &status, 0), after);
  EXPECT_EQ(Read("SURRHOLD.VO"), " 9 ,L1\r\n 9 ,L2\r\n 9 ,other\r\n");
}

// An append that fails half-way takes its bytes back, and a hold file it created goes again.
TEST_F(Files, AFailedAppendLeavesTheFileAsItWas) {
  Write("SURRHOLD.BN", "earlier line\r\n");
  DiskFullAfter(20);
  const std::pair<const char*, std::string> cases[] = {{"SURRHOLD.BN", "earlier line\r\n"}, {"SURRHOLD.VO", ""}};
  for (const bool keptOpen : {false, true}) {
    for (const auto& [name, before] : cases) {
      const std::string line = std::string(60, 'x') + "\r\n";
      EXPECT_EQ(FailureOf([&, name = name] {
                  if (keptOpen)
                    KeptAppendFile(name).Append(line);
                  else
                    AppendToFile(name, line);
                }),
                kDiskFull)
          << name;
    }
    EXPECT_EQ(Read("SURRHOLD.BN"), "earlier line\r\n") << "no part of the line is left";
    EXPECT_FALSE(Exists("SURRHOLD.VO")) << "no empty hold file is left";
  }
  DiskHasRoom();
  // A file kept open takes the next line whole once the disk has room.
  KeptAppendFile kept("SURRHOLD.BN");
  DiskFullAfter(20);
  EXPECT_EQ(FailureOf([&] { kept.Append(std::string(60, 'x') + "\r\n"); }), kDiskFull);
  DiskHasRoom();
  kept.Append("next line\r\n");
  EXPECT_EQ(Read("SURRHOLD.BN"), "earlier line\r\nnext line\r\n");
}

// Staged record files: records read and written in memory, the disk changed only by Commit.
TEST_F(Files, StagedRecordFilesChangeTheDiskOnlyOnCommit) {
  Write("SURROGAT.VO", "V    4  2 50");  // a short last record reads blank-padded
  StagedRecordFile f("surrogat.vo", 3, StagedRecordFile::Start::Existing);
  EXPECT_EQ(f.Count(), 4);
  EXPECT_EQ(f.Read(4), " 50");
  f.Write(2, "  9");
  f.Write(6, " 60");  // past the end: the gap reads as zero bytes, as in a record file on disk
  EXPECT_EQ(Read("SURROGAT.VO"), "V    4  2 50") << "nothing before Commit";
  f.Commit();
  EXPECT_EQ(Read("SURROGAT.VO"), std::string("V    9  2 50") + std::string(3, '\0') + " 60");
  EXPECT_FALSE(Exists("surrogat.vo")) << "an edited file keeps its name";

  // A file that could not be saved fails before anything is typed for it.
  Write("plain", "x");
  const std::pair<const char*, int16_t> unusable[] = {{"NODIR/MATRIX.VO", kPathNotFound},
                                                     {"plain/MATRIX.VO", kPathNotFound}};
  for (const auto& [path, number] : unusable) {
    try {
      StagedRecordFile g(path, 41, StagedRecordFile::Start::Empty);
      ADD_FAILURE() << path;
    } catch (const Failure& e) {
      EXPECT_EQ(e.number, number) << path;
    }
  }
}

// Two copies on one lab directory: while one holds a file to change it, the other is told so within
// its wait instead of waiting for ever; once released (or the file replaced), it takes it.
TEST_F(Files, OneCopyAtATimeChangesAFile) {
  Write("NAMES.VOW", "list");
  std::optional<FileUpdateLock> first;
  first.emplace("names.vow");
  EXPECT_TRUE(first->held());
  try {
    FileUpdateLock second("NAMES.VOW", 100);
    ADD_FAILURE() << "two copies changed one file at once";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, kFileAlreadyOpen);
    ASSERT_FALSE(f.lines.empty());
    EXPECT_EQ(f.lines[0], "NAMES.VOW is being changed by another copy of CHEMREP.");
  }
  first.reset();
  FileUpdateLock second("NAMES.VOW", 100);
  EXPECT_TRUE(second.held());
  FileUpdateLock none("NEW.VOW");
  EXPECT_FALSE(none.held()) << "a file not there yet holds nothing";
  EXPECT_FALSE(Exists("NEW.VOW"));
}

TEST_F(Files, ARenameThatMustNotReplaceLeavesBothFilesWhenTheNameIsTaken) {
  Write("lab/SURRHOLD.VO", "hold");
  RenameWithoutReplacing("lab/surrhold.vo", "lab/SR30000.VO");
  EXPECT_FALSE(Exists("lab/SURRHOLD.VO"));
  EXPECT_EQ(Read("lab/SR30000.VO"), "hold");

  // A taken name, also one that differs only in case: failure 58, and nothing moves.
  for (const char* taken : {"lab/SR30000.VO", "lab/sr30000.vo"}) {
    Write("lab/SURRHOLD.VO", "new hold");
    try {
      RenameWithoutReplacing("lab/SURRHOLD.VO", "lab/SR30000.VO");
      ADD_FAILURE() << "no failure for " << taken;
    } catch (const Failure& f) {
      EXPECT_EQ(f.number, kFileExists) << taken;
    }
    EXPECT_EQ(Read("lab/SURRHOLD.VO"), "new hold");
    if (std::string(taken) == "lab/sr30000.vo") {
      EXPECT_EQ(Read("lab/sr30000.vo"), "hold");
    } else {
      EXPECT_EQ(Read("lab/SR30000.VO"), "hold");
      std::filesystem::rename(dir / "lab/SR30000.VO", dir / "lab/sr30000.vo");
    }
  }
  EXPECT_THROW(RenameWithoutReplacing("lab/MISSING.VO", "lab/SR1.VO"), Failure);
}

TEST_F(Files, AppendCreatesThenAdds) {
  AppendToFile("SURRHOLD.VO", "one\r\n");
  AppendToFile("surrhold.vo", "two\r\n");
  EXPECT_EQ(Read("SURRHOLD.VO"), "one\r\ntwo\r\n");
  RemoveFile("Surrhold.Vo");
  EXPECT_FALSE(Exists("SURRHOLD.VO"));
  RemoveFile("SURRHOLD.VO");  // already gone: no failure
}

// A log that is only ever appended to: each record lands whole after the others, and a disk that is
// full refuses the record whole (the log keeps what it had, to the byte).
TEST_F(Files, DurableAppendAddsWholeRecordsOrNone) {
  AppendDurably("AUDIT.LOG", "first\r\n");
  AppendDurably("AUDIT.LOG", "second\r\n");
  EXPECT_EQ(Read("AUDIT.LOG"), "first\r\nsecond\r\n");

  const std::pair<const char*, std::function<void()>> fullDisks[] = {
      {"/dev/full", [] {}},  // a device that is always full
      {"AUDIT.LOG", [&] { DiskFullAfter(Read("AUDIT.LOG").size() + 4); }},  // a file that may not grow
  };
  for (const auto& [log, fill] : fullDisks) {
    SCOPED_TRACE(log);
    fill();
    try {
      AppendDurably(log, "a record longer than the room left\r\n");
      ADD_FAILURE() << "no failure thrown";
    } catch (const Failure& f) {
      EXPECT_EQ(f.number, kDiskFull) << f.detail;
    }
    DiskHasRoom();
  }
  EXPECT_EQ(Read("AUDIT.LOG"), "first\r\nsecond\r\n");
  EXPECT_THROW(AppendDurably("NODIR/AUDIT.LOG", "x"), Failure);
}

// A new file never takes the place of another: a taken name gets -2, -3 ... before its extension,
// and the files already there keep their bytes.
TEST_F(Files, NewFileGetsAFreeNameAndReplacesNothing) {
  Write("csv/RUN1.VO.csv", "older");
  Write("csv/RUN1.VO-2.csv", "old");
  EXPECT_EQ(WriteNewFile("csv/", "RUN1.VO.csv", "new"), "csv/RUN1.VO-3.csv");
  EXPECT_EQ(Read("csv/RUN1.VO-3.csv"), "new");
  EXPECT_EQ(Read("csv/RUN1.VO.csv"), "older");
  EXPECT_EQ(Read("csv/RUN1.VO-2.csv"), "old");
  EXPECT_EQ(WriteNewFile("csv/", "SRVO0050.csv", "a"), "csv/SRVO0050.csv") << "a free name is taken as it is";
  EXPECT_EQ(WriteNewFile("csv/", "PLAIN", "b"), "csv/PLAIN");
  EXPECT_EQ(WriteNewFile("csv/", "PLAIN", "c"), "csv/PLAIN-2") << "no extension: the number goes last";
  for (const auto& entry : std::filesystem::directory_iterator(dir / "csv"))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no temporary file is left";
  try {
    WriteNewFile("nodir/", "RUN1.VO.csv", "x");
    ADD_FAILURE() << "no failure thrown";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, kPathNotFound);
  }
}

// A file written in pieces and put in place as a new file never replaces one that took its name while
// it was being written (nor one of the next free name): it takes the first name still free.
TEST_F(Files, FileInPiecesAsNewFileReplacesNothing) {
  std::filesystem::create_directories(dir / "out");
  {
    FileWrittenInPieces first("out/POINTS.csv");
    first.Write("a,");
    first.Write("b\r\n");
    EXPECT_EQ(first.CommitAsNewFile(), "out/POINTS.csv") << "a free name is taken as it is";
  }
  EXPECT_EQ(Read("out/POINTS.csv"), "a,b\r\n");
  {
    FileWrittenInPieces late("out/LATE.csv");
    late.Write("mine\n");
    Write("out/LATE.csv", "planted\x01\n");  // appears between the choice of the name and the commit
    Write("out/LATE-2.csv", "older\n");
    EXPECT_EQ(late.CommitAsNewFile(), "out/LATE-3.csv");
  }
  EXPECT_EQ(Read("out/LATE.csv"), "planted\x01\n") << "the planted file keeps its bytes";
  EXPECT_EQ(Read("out/LATE-2.csv"), "older\n");
  EXPECT_EQ(Read("out/LATE-3.csv"), "mine\n");
  { FileWrittenInPieces dropped("out/DROPPED.csv"); dropped.Write("never committed"); }
  EXPECT_FALSE(std::filesystem::exists(dir / "out/DROPPED.csv"));
  for (const auto& entry : std::filesystem::directory_iterator(dir / "out"))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no temporary file is left";
}

TEST_F(Files, RecordFilesReadAndWriteByNumber) {
  {
    RecordFile f("NAMES.TMP", 8, RecordFile::Mode::Create);
    EXPECT_EQ(f.Count(), 0);
    f.Write(1, "first");
    f.Write(3, "third record is cut");
    EXPECT_EQ(f.Count(), 3);
    EXPECT_EQ(f.Read(1), "first   ");
    EXPECT_EQ(f.Read(3), "third re");
    EXPECT_EQ(f.Read(4), std::string(8, ' ')) << "past the end reads as blanks";
  }
  EXPECT_EQ(Read("NAMES.TMP").size(), 24u);
  {
    RecordFile f("NAMES.TMP", 8, RecordFile::Mode::ReadWrite);
    EXPECT_EQ(f.Count(), 3) << "contents kept";
    f.Write(2, "second");
    EXPECT_EQ(f.Read(2), "second  ");
  }
  RecordFile missing("NONE.TMP", 8, RecordFile::Mode::ReadOnly);
  EXPECT_EQ(missing.Count(), 0);
  EXPECT_EQ(missing.Read(1), std::string(8, ' '));
  EXPECT_FALSE(Exists("NONE.TMP")) << "reading does not create";
  EXPECT_THROW(missing.Write(1, "x"), Failure);
}

TEST(Records, CountIsTheLengthOverTheSizeRounded) {
  EXPECT_EQ(RecordCount(0, 88), 0);
  EXPECT_EQ(RecordCount(880, 88), 10);
  EXPECT_EQ(RecordCount(881, 88), 10);
  EXPECT_EQ(RecordCount(920, 88), 10);
  EXPECT_EQ(RecordCount(930, 88), 11);
  EXPECT_EQ(RecordCount(44, 88), 1);   // an exact half counts up
  EXPECT_EQ(RecordCount(43, 88), 0);
  EXPECT_EQ(RecordCount(460, 153), 3);  // 3.006
  EXPECT_EQ(RecordCount(536, 153), 4);  // 3.503
}

}  // namespace
}  // namespace chemrep::testing

namespace chemrep {
namespace {

TEST(FileSystems, NetworkFileSystemsAreToldFromLocalOnes) {
  const std::pair<long, std::string> cases[] = {
      {0x6969, "NFS"}, {0x517B, "SMB"}, {static_cast<long>(0xFF534D42UL), "SMB"},
      {static_cast<long>(0xFE534D42UL), "SMB"}, {0xEF53, ""} /* ext4 */, {0x01021994, ""} /* tmpfs */,
  };
  for (const auto& [type, name] : cases) EXPECT_EQ(NetworkFileSystemName(type), name) << std::hex << type;
  EXPECT_EQ(NetworkFileSystemOf("/no/such/directory"), "") << "what cannot be told is not a warning";
}

}  // namespace
}  // namespace chemrep
