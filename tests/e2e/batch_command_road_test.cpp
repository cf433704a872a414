// The real binary as cron starts it: "chemrep batch" with no terminal at all (a new session, standard
// input /dev/null) on copies of the demo laboratory. It prints the bytes of the batch run named on the
// entry screen, writes a CSV file per report, says what went wrong on standard error with exit status 1
// and the list left as it was, refuses a bad command line with 2, and stops after the current sample
// on SIGTERM.
#include <gmock/gmock.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "core/batch_list.h"
#include "support/lab.h"

namespace chemrep::testing {
namespace {

using ::testing::HasSubstr;

class BatchCommandRoad : public Lab {
 protected:
  void SetUp() override {
    Lab::SetUp();
    CopyDemo(dir);
    CopyDemo(dir / "headless");
    std::filesystem::create_directory(dir / "headless/csv");
  }
  static void CopyDemo(const std::filesystem::path& to) {
    std::filesystem::create_directories(to);
    std::filesystem::copy(std::filesystem::path(CHEMREP_SOURCE_DIR) / "demo", to,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(to / "LPT1.PRN");
  }

  struct Result {
    int status = -1;
    std::string out, err;
  };
  // Runs chemrep with these arguments in headless/, in a session of its own with no terminal; once
  // termWhen (when given) holds, it is sent SIGTERM.
  Result RunBinary(const std::vector<std::string>& args, std::function<bool()> termWhen = {}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setsid();  // no controlling terminal, as under cron
      if (::chdir((dir / "headless").c_str()) != 0) ::_exit(120);
      const int in = ::open("/dev/null", O_RDONLY);
      const int out = ::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(err, 2);
      std::vector<char*> argv{const_cast<char*>(CHEMREP_BINARY)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(CHEMREP_BINARY, argv.data());
      ::_exit(127);
    }
    if (termWhen) {
      for (int waited = 0; waited < 10000 && !termWhen(); waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      ::kill(pid, SIGTERM);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Result r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = Read("headless/stdout.txt");
    r.err = Read("headless/stderr.txt");
    return r;
  }
};

TEST_F(BatchCommandRoad, PrintsWhatTheInteractiveBatchPrintsAndACsvPerReport) {
  // The batch named on the entry screen, today (the report carries the date).
  clock.now = SystemClock().Now();
  keys.Key1(kEnter);  // QUAN REPORT GENERATOR
  keys.Line("batch");
  EXPECT_EQ(RunProgramToEnd().code, 0);
  ASSERT_FALSE(Exists("BATCH.CRP"));

  const Result r = RunBinary({"batch", "--printer", "printed.prn", "--csv", "csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "") << "nothing went wrong and standard error is no terminal: no progress lines";
  EXPECT_THAT(r.out, HasSubstr("Done @ "));
  EXPECT_FALSE(Exists("headless/BATCH.CRP"));
  ASSERT_TRUE(Exists("headless/printed.prn"));
  EXPECT_EQ(Read("headless/printed.prn"), printer.bytes) << "the same bytes as the batch run in the program";
  for (const char* csv : {"SAMPLE1.VO.csv", "SAMPLE2.VO.csv", "SAMPLE1.BN.csv"})
    EXPECT_THAT(Read(std::string("headless/csv/") + csv), HasSubstr(",target,no,,,\r\n")) << csv;

  // Every report was kept in the results database beside the reference files, and is found again.
  ASSERT_TRUE(Exists("headless/CHEMREP.DB"));
  const Result found = RunBinary({"results", "--compound", "BENZENE", "--format", "csv"});
  EXPECT_EQ(found.status, 0) << found.err;
  const std::vector<std::string> rows = [&] {
    std::vector<std::string> lines;
    std::istringstream in(found.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }();
  ASSERT_EQ(rows.size(), 3u) << found.out;  // the header and the two volatile samples
  EXPECT_THAT(rows[0], HasSubstr("lab_sample_number"));
  EXPECT_THAT(rows[1], HasSubstr(",SAMPLE1.VO,"));
  EXPECT_THAT(rows[2], HasSubstr(",SAMPLE2.VO,"));
  EXPECT_THAT(found.out, HasSubstr(",Benzene,"));
}

TEST_F(BatchCommandRoad, AMissingQuanFileIsExitOneWithItsMessageAndTheListKeepsTheRecordsNotPrinted) {
  std::filesystem::remove(dir / "headless/quan/SAMPLE2.VO");
  const std::string list = Read("headless/BATCH.CRP");
  const Result r = RunBinary({"batch", "--printer", "printed.prn", "--csv", "csv"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "53: Quan file quan/SAMPLE2.VO does not exist! Verify filename and/or make sure file is in the "
            "specified DRIVE:\\PATH.\n"
            "The batch stopped at record 2 of 3, SAMPLE2.VO. BATCH.CRP keeps the 2 records not yet printed.\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Read("headless/BATCH.CRP"), list.substr(kBatchRecord));
  const std::string printed = Read("headless/printed.prn");
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 1) << "the first report is printed";

  // The quan file back in place, the rerun prints the two records left: none twice.
  std::filesystem::copy_file(std::filesystem::path(CHEMREP_SOURCE_DIR) / "demo/quan/SAMPLE2.VO",
                             dir / "headless/quan/SAMPLE2.VO");
  const std::string hold = Read("headless/SURRHOLD.VO");
  const Result again = RunBinary({"batch", "--printer", "printed.prn", "--csv", "csv"});
  EXPECT_EQ(again.status, 0) << again.err;
  const std::string all = Read("headless/printed.prn");
  EXPECT_EQ(std::count(all.begin(), all.end(), '\f'), 3);
  EXPECT_TRUE(Exists("headless/csv/SAMPLE1.VO.csv"));
  EXPECT_FALSE(Exists("headless/csv/SAMPLE1.VO-2.csv"));
  const std::string added = Read("headless/SURRHOLD.VO").substr(hold.size());
  EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << "one hold line, of SAMPLE2.VO";
}

TEST_F(BatchCommandRoad, NoBatchListIsNothingToPrintAndExitZero) {
  std::filesystem::remove(dir / "headless/BATCH.CRP");
  const Result r = RunBinary({"batch", "--printer", "printed.prn"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "chemrep batch: nothing to print\n");
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(Exists("headless/printed.prn"));
}

TEST_F(BatchCommandRoad, ABadCommandLineIsExitTwo) {
  const std::string list = Read("headless/BATCH.CRP");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"batch", "--colour"},
        {"batch", "--csv", "no-such-dir"},
        {"batch", "--printer"},
        {"batch", "--printer", "pdf:no-such-dir"},
        {"batch", "--printer", "text:no-such-dir"}}) {
    const Result r = RunBinary(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_THAT(r.err, HasSubstr("chemrep: ")) << args.back();
    if (args.back().find("no-such-dir") != std::string::npos) {
      EXPECT_THAT(r.err, HasSubstr("no-such-dir")) << "the message names the path";
      EXPECT_THAT(r.err, HasSubstr("does not exist"));
    }
  }
  EXPECT_EQ(Read("headless/BATCH.CRP"), list);
  EXPECT_FALSE(Exists("headless/LPT1.PRN"));
}

// A print command that reads the whole job and then takes a while, as a busy spooler does.
void WriteSlowPrinter(const std::filesystem::path& path, const char* seconds) {
  {
    std::ofstream script(path);
    script << "#!/bin/sh\ncat > /dev/null\nsleep " << seconds << "\n";
  }
  std::filesystem::permissions(path, std::filesystem::perms(0755));
}

// Each report goes to a print command that takes two seconds; SIGTERM once the first report is printed
// (its surrogate line is appended after the print) stops the run after the sample then being printed,
// and the list keeps exactly the records not yet printed.
TEST_F(BatchCommandRoad, SigtermStopsAfterTheCurrentSample) {
  const std::string list = Read("headless/BATCH.CRP");
  ASSERT_EQ(list.size(), 3 * kBatchRecord);
  const std::string hold = Read("headless/SURRHOLD.VO");
  WriteSlowPrinter(dir / "headless/slow-printer", "2");
  const Result r = RunBinary({"batch", "--printer", "|./slow-printer"},
                             [&] { return Read("headless/SURRHOLD.VO").size() > hold.size(); });
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("stopped on request"));
  const std::string after = Read("headless/SURRHOLD.VO").substr(hold.size());
  const size_t printed = static_cast<size_t>(std::count(after.begin(), after.end(), '\n'));
  ASSERT_GE(printed, 1u);
  ASSERT_LE(printed, 2u) << "the run went on past the sample being printed";
  EXPECT_EQ(Read("headless/BATCH.CRP"), list.substr(printed * kBatchRecord));
}

// Two copies started on one list: the second finds it held, says so and prints nothing; the first
// prints every record once.
TEST_F(BatchCommandRoad, ASecondCopyOnTheSameListPrintsNothing) {
  WriteSlowPrinter(dir / "headless/slow-printer", "0.3");
  const pid_t first = ::fork();
  if (first == 0) {
    ::setsid();
    if (::chdir((dir / "headless").c_str()) != 0) ::_exit(120);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(CHEMREP_BINARY, "chemrep", "batch", "--printer", "|./slow-printer", "--csv", "csv",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The second starts once the first has taken up the list.
  for (int waited = 0; waited < 5000 && !Exists("headless/BATCH.JNL"); waited += 5)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(Exists("headless/BATCH.JNL"));
  const Result second = RunBinary({"batch", "--printer", "second.prn", "--csv", "csv"});
  int status = 0;
  ::waitpid(first, &status, 0);
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.err, "Another copy of CHEMREP is running BATCH.CRP: nothing is printed here.\n");
  EXPECT_FALSE(Exists("headless/second.prn"));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(Exists("headless/BATCH.CRP"));
  for (const char* csv : {"SAMPLE1.VO.csv", "SAMPLE2.VO.csv", "SAMPLE1.BN.csv"}) EXPECT_TRUE(Exists(std::string("headless/csv/") + csv));
  EXPECT_FALSE(Exists("headless/csv/SAMPLE1.VO-2.csv"));
}

}  // namespace
}  // namespace chemrep::testing
