// A batch run of 1000 samples of 100 compounds each, against the time to read the same input files and
// write the same number of printed bytes: how much of a batch is the program's own work.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "../tests/quan/quan_files.h"
#include "core/batch_list.h"
#include "core/program.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/printer.h"
#include "platform/scripted.h"
#include "shell/batch_run.h"
#include "store/results_store.h"

namespace chemrep {
namespace {

constexpr int kSamples = 1000;
constexpr int kCompounds = 100;  // 3 internal standards, 3 surrogates, 94 targets

std::string QuanName(int i) {
  std::string n = std::to_string(i);
  return "S" + std::string(4 - n.size(), '0') + n + ".BM";
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

class BatchLab {
 public:
  BatchLab() {
    std::string templ = (std::filesystem::temp_directory_path() / "chemrep-batch-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) std::abort();
    dir = templ;
    std::vector<testing::ListRecord> list;
    for (int i = 1; i <= kCompounds; ++i) {
      const std::string name = (i <= 3 ? "*Standard " : i <= 6 ? "$Surrogate " : "Target compound ") + std::to_string(i);
      list.push_back({i % 9 == 0 ? "0.5" : "5", name, "C" + std::to_string(i), std::to_string(100 + i) + "-00-1"});
    }
    WriteFile(dir / "files/NAMES.BMW", testing::NameList(list));
    WriteFile(dir / "files/SURROGAT.BM", testing::SurrogateFile({"V", "3", "3", "50", "50", "50"}));
    // The method's settings, whose holding times every sample is checked against.
    std::string methods = "[LAB]\r\nlab_name_code = BENCH\r\n\r\n[BM]\r\nanalytical_method = SW8260B\r\n"
                          "holding_days.sampled_to_analysed = 14\r\nwater.matrix_code = WG\r\n";
    for (int i = 7; i <= kCompounds; i += 3)
      methods += "water.reporting_limit." + std::to_string(100 + i) + "-00-1 = 10\r\n";
    WriteFile(dir / "files/METHODS.CFG", methods);
    for (int s = 1; s <= kSamples; ++s) {
      std::vector<testing::ReportCompound> run;
      for (int i = 1; i <= kCompounds; ++i) {
        const double amount = ((i * 37 + s * 11) % 400) / 10.0;
        run.push_back({i, list[static_cast<size_t>(i - 1)].name, (i + s) % 13 == 0 ? "" : std::to_string(amount).substr(0, 6)});
      }
      testing::ReportOptions o;
      o.sample = "LAB 26-" + std::to_string(s);
      o.dateTime = "12/03/26 10:15:00";  // within the method's holding time
      WriteFile(dir / "quan" / QuanName(s), testing::QuanReport(run, o));
    }
    for (int s = 1; s <= kSamples; ++s) {
      BatchEntry e{QuanName(s), "BLANK1.BM", "RIVERSIDE WATER DISTRICT", "26-" + std::to_string(s), "MW-" + std::to_string(s),
                   "12/01/26", "11/30/26", "12/02/26", "12/03/26", "W", "       1", "       1"};
      batchList += FormatBatchEntry(e);
    }
    std::filesystem::current_path(dir);
  }
  ~BatchLab() {
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(dir, ec);
  }

  std::filesystem::path dir;
  std::string batchList;
};

// One whole batch run: every record read, computed without review, appended to the hold file and printed
// to a printer file, then the end of the program; with the argument 1 every report is also kept in the
// SQLite results database (a new one each run).
void RunBatches(benchmark::State& state, bool keepResults, bool csvFiles) {
  BatchLab lab;
  int runs = 0;
  uint64_t printed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WriteFile(lab.dir / "BATCH.CRP", lab.batchList);
    RemoveFile("files/SURRHOLD.BM");
    RemoveFile("LPT1.PRN");
    for (const char* file : {"files/CHEMREP.DB", "files/CHEMREP.DB-wal", "files/CHEMREP.DB-shm"}) {
      std::error_code ignored;
      std::filesystem::remove(file, ignored);
    }
    // A new CSV folder each run: the files of the run before are not deleted in the timed part's way
    // (the file system is slow to make new files just after deleting a thousand).
    const std::string csvDir = "csv" + std::to_string(++runs) + "/";
    if (csvFiles) std::filesystem::create_directory(lab.dir / csvDir);
    // Run as `chemrep batch` runs it, without a terminal: no one sees its windows, and what its message
    // windows say is kept, not shown.
    std::ostringstream messages;
    HeadlessBackend display(messages);
    Console con(display);
    FilePrinter printer("LPT1.PRN");
    FixedClock clock;
    Program p(con, printer, clock);
    p.windows.Reset();
    BlankSample(p);
    // The five windows of start-up, in the order their ids name them.
    for (auto [w, h] : {std::pair{40, 12}, {60, 8}, {70, 5}, {60, 9}, {60, 5}}) p.windows.Define(w, h, true);
    p.settings.FilesDir = "files/";
    p.settings.QuanDir = "quan/";
    p.HeaderLoaded = true;
    p.quan.BatchMode = true;
    if (keepResults) p.store = OpenResultsStore("", "files/");
    if (csvFiles) p.CsvDir = csvDir;
    state.ResumeTiming();
    try {
      RunBatch(p);
      state.SkipWithError("the batch run did not end the program");
    } catch (const ProgramEnd&) {
    } catch (const Failure& f) {
      state.SkipWithError(("the batch run failed: " + f.detail).c_str());
    }
    state.PauseTiming();
    printed = std::filesystem::file_size(lab.dir / "LPT1.PRN");
    state.ResumeTiming();
  }
  state.counters["samples"] = kSamples;
  state.counters["printed_bytes_per_sample"] = static_cast<double>(printed) / kSamples;
  state.counters["per_sample"] =
      benchmark::Counter(kSamples, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_BatchRun(benchmark::State& state) { RunBatches(state, state.range(0) == 1, false); }
BENCHMARK(BM_BatchRun)->ArgName("results_database")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same batch with a CSV file per report (`chemrep batch --csv`): the files are synced once a group
// of records, not one by one.
void BM_BatchRunCsv(benchmark::State& state) { RunBatches(state, false, true); }
BENCHMARK(BM_BatchRunCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: reading the same input files per sample (batch record, surrogate file, method settings, quan
// file, name list twice) and writing the same number of printed bytes in the same 8 KB pieces.
void BM_ReadInputsWriteOutputs(benchmark::State& state) {
  BatchLab lab;
  const size_t perSample = static_cast<size_t>(state.range(0));
  const std::string chunk(8192, 'x');
  for (auto _ : state) {
    state.PauseTiming();
    WriteFile(lab.dir / "BATCH.CRP", lab.batchList);
    RemoveFile("OUT.PRN");
    state.ResumeTiming();
    uint64_t read = 0;
    {
      // The output is opened once for the run, as the program's printer file is.
      const int out = ::open("OUT.PRN", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
      if (out < 0) std::abort();
      RecordFile list("BATCH.CRP", kBatchRecord, RecordFile::Mode::ReadOnly);
      for (int s = 1; s <= kSamples; ++s) {
        read += list.Read(s).size();
        read += ReadFileBytes("files/SURROGAT.BM").size();
        read += ReadFileBytes("files/METHODS.CFG").size();
        read += ReadFileBytes("quan/" + QuanName(s)).size();
        read += ReadFileBytes("files/NAMES.BMW").size() * 2;
        size_t left = perSample;
        while (left > 0) {
          const size_t n = std::min(left, chunk.size());
          if (::write(out, chunk.data(), n) != static_cast<ssize_t>(n)) std::abort();
          left -= n;
        }
      }
      ::close(out);
    }
    RemoveFile("BATCH.CRP");
    benchmark::DoNotOptimize(read);
  }
  state.counters["per_sample"] =
      benchmark::Counter(kSamples, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The argument is the printed bytes per sample that BM_BatchRun reports (a 100-compound report).
BENCHMARK(BM_ReadInputsWriteOutputs)->Arg(9000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace chemrep
