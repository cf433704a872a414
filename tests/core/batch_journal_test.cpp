// The batch journal as a run that is killed leaves it: what the next run of the same list takes back
// of the record left unfinished, when the printer file took its job elsewhere than the record's begin
// said, and when the record was begun with the done of the one before.
#include "core/batch_journal.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/printer.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

class Journal : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    Write("BATCH.CRP", list);
    Write("LPT1.PRN", "earlier\f");
  }
  std::unique_ptr<BatchJournal> Open() { return std::make_unique<BatchJournal>("BATCH.JNL", "BATCH.CRP", list, nullptr); }
  // A job printed as a batch prints it, through the printer file kept open for the run.
  static void Print(FilePrinter& printer, BatchJournal& journal, const std::string& job) {
    printer.SetNewFileOptions(journal.FileOptions());
    printer.Write(job);
    printer.EndJob();
  }
  const std::string list = std::string(153, 'a') + std::string(153, 'b') + std::string(153, 'c');
};

// Another program printed to the file between the record's begin and its job: a kill after the job
// takes back the job alone, never the other program's bytes.
TEST_F(Journal, ARecordKilledAfterItsJobTakesBackOnlyItsJob) {
  {
    FilePrinter printer("LPT1.PRN");
    std::unique_ptr<BatchJournal> journal = Open();
    journal->Begin(1, "LPT1.PRN");
    Print(printer, *journal, "record one\f");
    journal->Done(true);
    Write("LPT1.PRN", Read("LPT1.PRN") + "another program\f");
    Print(printer, *journal, "record two\f");
    printer.SetNewFileOptions({});
  }  // killed: the journal stays as it was
  EXPECT_EQ(Read("LPT1.PRN"), "earlier\frecord one\fanother program\frecord two\f");
  const std::unique_ptr<BatchJournal> again = Open();
  EXPECT_EQ(again->RecordsDone(), 1);
  EXPECT_EQ(Read("LPT1.PRN"), "earlier\frecord one\fanother program\f");
}

// A kill between a record's done and anything of the next one: the next record was begun in the same
// write and put out nothing, so nothing is taken back and the run goes on after the record done.
TEST_F(Journal, ARecordBegunWithTheDoneOfTheOneBeforeAndKilledTakesNothingBack) {
  {
    FilePrinter printer("LPT1.PRN");
    std::unique_ptr<BatchJournal> journal = Open();
    journal->Begin(1, "LPT1.PRN");
    Print(printer, *journal, "record one\f");
    journal->Done(true);
    journal->Begin(2, "LPT1.PRN");  // already begun: not noted twice
    printer.SetNewFileOptions({});
  }
  const std::string notes = Read("BATCH.JNL");
  EXPECT_NE(notes.find("done 1\nbegin 2 "), std::string::npos) << notes;
  EXPECT_EQ(notes.find("begin 2 ", notes.find("begin 2 ") + 1), std::string::npos) << notes;
  const std::unique_ptr<BatchJournal> again = Open();
  EXPECT_EQ(again->RecordsDone(), 1);
  EXPECT_EQ(Read("LPT1.PRN"), "earlier\frecord one\f");
}

// The hold line is noted under the hold file's lock, where the file ends then, and taken back exactly.
TEST_F(Journal, AHoldLineOfARecordKilledIsTakenBack) {
  Write("SURRHOLD.VO", " 9 ,earlier\r\n");
  {
    std::unique_ptr<BatchJournal> journal = Open();
    journal->Begin(1, "");
    journal->AppendHold("SURRHOLD.VO", " 9 ,L1\r\n");
    journal->Done(true);
    journal->AppendHold("SURRHOLD.VO", " 9 ,L2\r\n");
  }
  EXPECT_EQ(Read("SURRHOLD.VO"), " 9 ,earlier\r\n 9 ,L1\r\n 9 ,L2\r\n");
  const std::unique_ptr<BatchJournal> again = Open();
  EXPECT_EQ(again->RecordsDone(), 1);
  EXPECT_EQ(Read("SURRHOLD.VO"), " 9 ,earlier\r\n 9 ,L1\r\n");
}

// A run keeps the hold file's lock from one record's line to the next. Another workstation's line
// waits for it; a kill while the run keeps it lets that line in after the records' lines, and the next
// run keeps the records done and takes back the one left unfinished.
TEST_F(Journal, AKillWhileTheRunKeepsTheHoldFilesLockLeavesEachRecordOnce) {
  Write("SURRHOLD.VO", " 9 ,earlier\r\n");
  const pid_t run = ForkHolding([&](const std::function<void()>& hold) {
    std::unique_ptr<BatchJournal> journal = Open();
    journal->Begin(1, "");
    journal->AppendHold("SURRHOLD.VO", " 9 ,L1\r\n");
    journal->Done(true);
    journal->AppendHold("SURRHOLD.VO", " 9 ,L2\r\n");
    journal->Done(true);
    journal->AppendHold("SURRHOLD.VO", " 9 ,L3\r\n");
    hold();
  });
  ASSERT_GT(run, 0);
  const pid_t other = ::fork();
  if (other == 0) {
    AppendToFile("SURRHOLD.VO", " 9 ,other\r\n");
    ::_exit(0);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(::waitpid(other, nullptr, WNOHANG), 0) << "the other workstation waits for the run's lock";
  EXPECT_EQ(Read("SURRHOLD.VO"), " 9 ,earlier\r\n 9 ,L1\r\n 9 ,L2\r\n 9 ,L3\r\n");
  ::kill(run, SIGKILL);
  ::waitpid(run, nullptr, 0);
  ASSERT_EQ(::waitpid(other, nullptr, 0), other);
  // The unfinished record's line is not the file's last one now: it is left rather than the other
  // workstation's line cut (record 3 is printed again).
  EXPECT_EQ(Read("SURRHOLD.VO"), " 9 ,earlier\r\n 9 ,L1\r\n 9 ,L2\r\n 9 ,L3\r\n 9 ,other\r\n");
  {
    const std::unique_ptr<BatchJournal> again = Open();
    EXPECT_EQ(again->RecordsDone(), 2);
  }
  EXPECT_EQ(Read("SURRHOLD.VO"), " 9 ,earlier\r\n 9 ,L1\r\n 9 ,L2\r\n 9 ,L3\r\n 9 ,other\r\n");
}

// A done note the disk cannot take leaves the record unfinished: taking it back removes its hold line.
// A record's new file tries its name before it looks whether the name is free: a name found taken
// (here another program takes it between the journal's note and the link) keeps its file when the
// record is taken back, and only the record's own file goes. Before it, a record done keeps its file.
TEST_F(Journal, ARecordTakenBackRemovesItsOwnNewFileNeverOneThatTookItsName) {
  {
    std::unique_ptr<BatchJournal> journal = Open();
    journal->Begin(1, "");
    NewFileOptions options = journal->FileOptions();
    int number = 0;
    EXPECT_EQ(WriteNewFile("", "R.csv", "record one\n", options, &number), "R.csv");
    journal->Done(true);
    const auto note = options.naming;
    options.naming = [&](const std::string& path, const FileEnd& file) {
      note(path, file);
      if (path == "R-2.csv") Write("R-2.csv", "another program's\n");
    };
    EXPECT_EQ(WriteNewFile("", "R.csv", "record two\n", options, &number), "R-3.csv");
  }  // killed: record two is unfinished
  const std::unique_ptr<BatchJournal> again = Open();
  EXPECT_EQ(again->RecordsDone(), 1);
  EXPECT_EQ(Read("R.csv"), "record one\n");
  EXPECT_EQ(Read("R-2.csv"), "another program's\n");
  EXPECT_FALSE(Exists("R-3.csv"));
}

TEST_F(Journal, ARecordWhoseDoneCannotBeNotedIsTakenBack) {
  Write("SURRHOLD.VO", " 9 ,earlier\r\n");
  std::unique_ptr<BatchJournal> journal = Open();
  journal->Begin(1, "");
  journal->AppendHold("SURRHOLD.VO", " 9 ,L1\r\n");
  DiskFullAfter(static_cast<rlim_t>(Read("BATCH.JNL").size() + 3));
  EXPECT_THROW(journal->Done(true), Failure);
  DiskHasRoom();
  journal->TakeBack();
  EXPECT_EQ(Read("SURRHOLD.VO"), " 9 ,earlier\r\n");
}

}  // namespace
}  // namespace chemrep::testing
