// The batch list run without a terminal: the same printed bytes as the batch run named on the entry
// screen, message windows as lines on standard error, the exit status, the list as a failure leaves
// it, and a stop between samples that keeps only the records not yet printed.
#include "shell/batch_command.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <sstream>

#include "platform/headless.h"
#include "scenario/quanreport_lab.h"

namespace chemrep::testing {
namespace {

using ::testing::HasSubstr;

class HeadlessBatch : public QuanRoad {
 protected:
  void SetUp() override {
    QuanRoad::SetUp();
    Begin();
    WriteMethod(6);
    WriteQuan("RUN1.VO", {"", "1.2", "3.25", "41.7", "", "20"}, ">VO0114A::D1");
    WriteQuan("RUN2.VO", {"", "", "", "", "", "20"}, ">VO0114B::D1");
    WriteQuan("RUN3.VO", {"", "", "", "", "", "20"}, ">VO0114C::D1");
  }
  void WriteThree(const std::string& second = "RUN2.VO") {
    WriteBatch({Record("RUN1.VO", "W", "1", "L4501-01"), Record(second, "S", "2", "L4501-02"),
                Record("RUN3.VO", "A", "1", "L4501-03")});
  }

  // A run on a program of its own whose console draws nothing, with the lab's clock.
  struct Run {
    int status;
    std::string printed, out, err;
  };
  Run RunHeadless(const HeadlessBatchOptions& options = {}, std::optional<int16_t> printerFails = {}) {
    std::ostringstream out, err;
    HeadlessBackend backend(err);
    Console console(backend);
    MemoryPrinter lpt;
    lpt.failWith = printerFails;
    Program headless(console, lpt, clock);
    const int status = RunHeadlessBatch(headless, out, err, options);
    return {status, lpt.bytes, out.str(), err.str()};
  }
};

TEST_F(HeadlessBatch, PrintsTheBytesOfTheBatchNamedOnTheEntryScreen) {
  clock.now = DateTime{2026, 3, 4, 9, 5, 7, 0};
  WriteThree();
  KeysToQuanReport();
  keys.Line("batch");
  RunProgramToEnd();
  ASSERT_EQ(Count("\f"), 3);
  ASSERT_FALSE(Exists("BATCH.CRP"));

  WriteThree();
  const Run run = RunHeadless();
  EXPECT_EQ(run.status, kBatchAllPrinted);
  EXPECT_EQ(run.printed, printer.bytes);
  EXPECT_EQ(run.out, "Done @ 09:05:07 on 03-04-2026\n");
  EXPECT_EQ(run.err, "") << "no message window was opened";
  EXPECT_FALSE(Exists("BATCH.CRP"));
}

// A failure stops the run at its record: what was printed stays printed, the message is one line on
// standard error with the record the run stopped at, and the list keeps that record and those after it.
TEST_F(HeadlessBatch, AFailureStopsTheRunAtItsRecordAndTheListKeepsTheRecordsNotPrinted) {
  const struct {
    const char* what;
    std::function<void()> spoil;
    std::optional<int16_t> printerFails;
    std::string message;
    int reports;
  } cases[] = {
      {"a missing quan file", [&] { WriteThree("RUN9.VO"); }, {},
       "53: Quan file quan/RUN9.VO does not exist! Verify filename and/or make sure file is in the specified "
       "DRIVE:\\PATH.\n"
       "The batch stopped at record 2 of 3, RUN9.VO. BATCH.CRP keeps the 2 records not yet printed.\n",
       1},
      {"a missing surrogate file", [&] { WriteThree("RUN2.XY"); }, {},
       "53: An CHEMREP file is missing! ref/SURROGAT.XY Need to run file maintainence.\n"
       "The batch stopped at record 2 of 3, RUN2.XY. BATCH.CRP keeps the 2 records not yet printed.\n",
       1},
      {"a printer that is off", [&] { WriteThree(); }, kDeviceTimeout,
       "24: DEVICE UNAVAILABLE ** please fix **\n"
       "The batch stopped at record 1 of 3, RUN1.VO. BATCH.CRP keeps the 3 records not yet printed.\n",
       0},
      {"a quan file cut short",
       [&] {
         WriteThree();
         // Copied while the instrument was writing it: amounts for 5 of its 9 compounds.
         const std::string whole = Read("quan/RUN2.VO");
         Write("quan/RUN2.VO", whole.substr(0, whole.rfind("  6  NOT FOUND")));
       },
       {},
       "9: The quan file is cut short: quan/RUN2.VO It names 9 compounds but has amounts for 5. The sample was "
       "not printed.\n"
       "The batch stopped at record 2 of 3, RUN2.VO. BATCH.CRP keeps the 2 records not yet printed.\n",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    const std::string list = Read("BATCH.CRP");
    const Run run = RunHeadless({}, c.printerFails);
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.status, kBatchStopped);
    EXPECT_EQ(run.out, "");
    size_t reports = 0;
    for (size_t at = run.printed.find('\f'); at != std::string::npos; at = run.printed.find('\f', at + 1)) ++reports;
    EXPECT_EQ(reports, static_cast<size_t>(c.reports));
    EXPECT_EQ(Read("BATCH.CRP"), list.substr(static_cast<size_t>(c.reports) * kBatchRecord));
    EXPECT_FALSE(Exists("BATCH.JNL"));
  }
}

// The run keeps the hold file's and the audit trail's locks from one record to the next, but never while
// it waits for the analyst: a message of the run finds both free for another workstation.
TEST_F(HeadlessBatch, NoLockIsKeptWhileTheRunWaitsForTheAnalyst) {
  struct LockLookingBackend : HeadlessBackend {
    using HeadlessBackend::HeadlessBackend;
    std::optional<Key> ReadKey(int timeoutMs) override {
      for (const char* path : {"ref/SURRHOLD.VO", "ref/AUDIT.LOG"}) {
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        ++looked;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) held.push_back(path);
        ::close(fd);
      }
      return HeadlessBackend::ReadKey(timeoutMs);
    }
    int looked = 0;
    std::vector<std::string> held;
  };
  WriteThree("RUN2.XY");  // the second record's surrogate file is missing: the run tells so and waits
  std::ostringstream out, err;
  LockLookingBackend backend(err);
  Console console(backend);
  MemoryPrinter lpt;
  Program headless(console, lpt, clock);
  EXPECT_EQ(RunHeadlessBatch(headless, out, err, {}), kBatchStopped);
  ASSERT_TRUE(Exists("ref/SURRHOLD.VO")) << "the first record left a hold line";
  EXPECT_EQ(backend.looked, 2 * 2) << "two waits, each with the hold file and the audit trail there";
  EXPECT_THAT(backend.held, ::testing::IsEmpty());
}

// Run every night by cron: a night without a list prints nothing and is no failure.
TEST_F(HeadlessBatch, NoBatchListIsNothingToPrint) {
  std::filesystem::remove(dir / "BATCH.CRP");
  const Run run = RunHeadless({}, {});
  EXPECT_EQ(run.status, kBatchAllPrinted);
  EXPECT_EQ(run.out, "chemrep batch: nothing to print\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.printed, "");
}

TEST_F(HeadlessBatch, AStopBetweenSamplesKeepsTheRecordsNotYetPrinted) {
  WriteThree();
  const std::string list = Read("BATCH.CRP");
  std::atomic<bool> stop{false};
  HeadlessBatchOptions options;
  options.progress = true;
  options.stop = &stop;
  // The stop comes while the second sample is printed.
  std::ostringstream out, err;
  HeadlessBackend backend(err);
  Console console(backend);
  struct StopOnSecondReport : MemoryPrinter {
    std::atomic<bool>* stop;
    int reports = 0;
    void EndJob() override {
      MemoryPrinter::EndJob();
      if (++reports == 2) stop->store(true);
    }
  } lpt;
  lpt.stop = &stop;
  Program headless(console, lpt, clock);
  EXPECT_EQ(RunHeadlessBatch(headless, out, err, options), kBatchStopped);
  EXPECT_EQ(err.str(),
            "1/3 RUN1.VO printed\n2/3 RUN2.VO printed\n"
            "chemrep batch: stopped on request; BATCH.CRP keeps the records not yet printed\n");
  EXPECT_EQ(lpt.reports, 2);
  EXPECT_EQ(Read("BATCH.CRP"), list.substr(2 * kBatchRecord)) << "only the third record is left";

  // A stop asked for after the last record changes nothing: the run is complete.
  const Run rest = RunHeadless(options);
  EXPECT_EQ(rest.status, kBatchAllPrinted);
  EXPECT_FALSE(Exists("BATCH.CRP"));
  EXPECT_EQ(rest.err, "1/1 RUN3.VO printed\n");
}

}  // namespace
}  // namespace chemrep::testing
