// "chemrep batch" killed (SIGKILL) at random moments and run again until it finishes: every record of
// the list is printed exactly once (its page file or its report in the printer file), has exactly one
// CSV file, one hold line and one stored report, no half-written file is left in the CSV and page
// file folders, and the audit trail's chain is whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/audit_log.h"
#include "core/batch_list.h"
#include "store/results_store.h"

namespace chemrep::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// One record per quan file of the demo, each under a name and a lab number of its own.
struct Sample {
  std::string quan, labNumber, holdFile;
};

class BatchKills : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("chemrep-batch-kill-" + std::to_string(::getpid()));
    fs::remove_all(base_);
  }
  void TearDown() override { fs::remove_all(base_); }

  // A fresh copy of the demo with a list of `count` records.
  void FreshLab(int count) {
    lab_ = base_ / "lab";
    fs::remove_all(lab_);
    fs::create_directories(lab_);
    fs::copy(fs::path(CHEMREP_SOURCE_DIR) / "demo", lab_, fs::copy_options::recursive);
    fs::remove(lab_ / "LPT1.PRN");
    fs::create_directory(lab_ / "csv");
    fs::create_directory(lab_ / "pdf");
    const std::string demoList = Bytes(lab_ / "BATCH.CRP");
    std::string list;
    samples_.clear();
    for (int k = 0; k < count; ++k) {
      BatchEntry e = ParseBatchEntry(std::string_view(demoList).substr((k % 3) * kBatchRecord, kBatchRecord));
      const std::string from = e.QuanFileName.substr(0, e.QuanFileName.find(' '));
      const std::string code = from.substr(from.find('.') + 1);
      Sample s{"K" + std::to_string(k + 1) + "." + code, "K26-" + std::to_string(100 + k), "SURRHOLD." + code};
      fs::copy_file(lab_ / "quan" / from, lab_ / "quan" / s.quan);
      e.QuanFileName = s.quan;
      e.LabSampleNumber = s.labNumber;
      list += FormatBatchEntry(e);
      samples_.push_back(s);
    }
    std::ofstream(lab_ / "BATCH.CRP", std::ios::binary) << list;
    holdBefore_ = {{"SURRHOLD.VO", Bytes(lab_ / "SURRHOLD.VO")}, {"SURRHOLD.BN", Bytes(lab_ / "SURRHOLD.BN")}};
  }

  // Starts the batch; kills it after `killAfter` unless it ends first. True when it was killed.
  bool RunOnce(const std::string& printer, std::optional<Clock::duration> killAfter, int* status = nullptr) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setsid();
      if (::chdir(lab_.c_str()) != 0) ::_exit(120);
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl(CHEMREP_BINARY, "chemrep", "batch", "--printer", printer.c_str(), "--csv", "csv",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int st = 0;
    if (killAfter) {
      const Clock::time_point due = Clock::now() + *killAfter;
      while (Clock::now() < due) {
        if (::waitpid(pid, &st, WNOHANG) == pid) {
          if (status) *status = st;
          return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      ::kill(pid, SIGKILL);
    }
    ::waitpid(pid, &st, 0);
    if (status) *status = st;
    return WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL;
  }

  // Every record's outputs once, and nothing else new.
  void ExpectEachRecordOnce(const std::string& printer, int round) {
    SCOPED_TRACE("round " + std::to_string(round) + " on " + printer);
    EXPECT_FALSE(fs::exists(lab_ / "BATCH.CRP"));
    EXPECT_FALSE(fs::exists(lab_ / "BATCH.JNL"));
    // The audit trail, kept open by each run with its last line in memory, is one chain over every run.
    const AuditVerdict trail = VerifyAuditLog(Bytes(lab_ / "AUDIT.LOG"));
    EXPECT_TRUE(trail.intact) << trail.message;
    std::map<std::string, std::string> hold;
    for (const auto& [name, before] : holdBefore_) {
      hold[name] = Bytes(lab_ / name);
      EXPECT_EQ(hold[name].substr(0, before.size()), before) << name << ": the lines before the run are kept";
    }
    std::vector<std::string> csvs, pdfs;
    for (const auto& e : fs::directory_iterator(lab_ / "csv")) csvs.push_back(e.path().filename().string());
    for (const auto& e : fs::directory_iterator(lab_ / "pdf")) pdfs.push_back(e.path().filename().string());
    const std::string printed = printer == "out.prn" ? Bytes(lab_ / "out.prn") : "";
    const std::unique_ptr<ResultsStore> store = OpenResultsStore("", lab_.string() + "/");
    for (const Sample& s : samples_) {
      SCOPED_TRACE(s.labNumber);
      EXPECT_EQ(Occurrences(hold[s.holdFile], "," + s.labNumber + ","), 1u) << "hold lines";
      EXPECT_TRUE(fs::exists(lab_ / "csv" / (s.quan + ".csv")));
      EXPECT_FALSE(fs::exists(lab_ / "csv" / (s.quan + "-2.csv"))) << "a second CSV file";
      if (printer == "out.prn") {
        EXPECT_EQ(Occurrences(printed, "LAB REFERENCE NUMBER : " + s.labNumber), 1u) << "reports in the printer file";
      } else {
        size_t files = 0;
        for (const std::string& f : pdfs) files += f.find("-" + s.labNumber + "-") != std::string::npos;
        EXPECT_EQ(files, 1u) << "page files";
      }
      ReportQuery query;
      query.labSampleNumbers = {s.labNumber};
      EXPECT_EQ(store->Reports(query).size(), 1u) << "stored reports";
    }
    EXPECT_EQ(csvs.size(), samples_.size()) << "only the records' CSV files, no temporary file";
    if (printer != "out.prn") {
      EXPECT_EQ(pdfs.size(), samples_.size()) << "only the records' page files";
    }
  }

  fs::path base_, lab_;
  std::vector<Sample> samples_;
  std::map<std::string, std::string> holdBefore_;
};

TEST_F(BatchKills, ARunKilledAtAnyMomentAndRunAgainPrintsEveryRecordOnce) {
  constexpr int kRecords = 5;
  // Under the sanitizers the program is several times slower: fewer kills fit in the time.
#if defined(__SANITIZE_ADDRESS__)
  constexpr int kKillsWanted = 30;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  constexpr int kKillsWanted = 30;
#else
  constexpr int kKillsWanted = 110;
#endif
#else
  constexpr int kKillsWanted = 110;
#endif
  std::mt19937 random(20261225);
  int kills = 0, rounds = 0, midRun = 0;
  std::map<std::string, Clock::duration> whole;
  for (const std::string printer : {"pdf:pdf", "out.prn"}) {
    // How long an undisturbed run takes.
    FreshLab(kRecords);
    const Clock::time_point start = Clock::now();
    int status = 0;
    ASSERT_FALSE(RunOnce(printer, std::nullopt, &status));
    whole[printer] = Clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printer;
    ExpectEachRecordOnce(printer, 0);
  }
  // Kills before the run took the list up test little: the rounds go on until a quarter of the kills
  // wanted fell while the list was being printed (under load the undisturbed run's time, from which the
  // moments are drawn, says less about where a run is).
  constexpr int kMidRunWanted = kKillsWanted / 4;
  const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(45);
  while ((kills < kKillsWanted || midRun < kMidRunWanted) && Clock::now() < giveUp) {
    const std::string printer = rounds % 2 == 0 ? "pdf:pdf" : "out.prn";
    ++rounds;
    FreshLab(kRecords);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(whole[printer]).count();
    std::uniform_int_distribution<long> when(0, span);
    // Killed again and again until a run finishes; the last run is never killed.
    for (int attempt = 0;; ++attempt) {
      int status = 0;
      const bool last = attempt >= 8;
      const bool killed =
          RunOnce(printer, last ? std::nullopt : std::optional<Clock::duration>(std::chrono::microseconds(when(random))),
                  &status);
      if (killed) {
        ++kills;
        // Killed while the list was being printed (not before the run took it up).
        midRun += fs::exists(lab_ / "BATCH.JNL");
        continue;
      }
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << rounds << " attempt " << attempt;
      break;
    }
    ExpectEachRecordOnce(printer, rounds);
    if (::testing::Test::HasFailure()) break;
  }
  std::cout << "Kills: " << kills << " (" << midRun << " while the list was being printed) in " << rounds
            << " rounds of " << kRecords << " records\n";
  EXPECT_GE(kills, std::min(kKillsWanted, 100));
  EXPECT_GE(midRun, kMidRunWanted);
}

}  // namespace
}  // namespace chemrep::testing
