// Time to read an instrument report and compute one sample of 120 compounds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "../tests/quan/quan_files.h"
#include "core/program.h"
#include "platform/scripted.h"
#include "quan/computation.h"
#include "quan/quan_file_reader.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

using testing::ListRecord;
using testing::ReportCompound;

// Both timings run on one fixture: BenchLab writes a name list, a surrogate file and a quan report
// to a temporary directory, enters it and fills in a Program by hand. One loop repeats the report
// reading alone, the other the whole computation. Each loop reuses its Program, so a pass meets
// the state the last one left. A count checked after the loop turns an incomplete result into an
// error instead of a fast time.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A lab directory with a 120-compound method: 3 internal standards, 6 surrogates, 111 targets.
class BenchLab {
 public:
  BenchLab() {
    std::string templ = (std::filesystem::temp_directory_path() / "chemrep-bench-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) std::abort();
    dir_ = templ;
    std::vector<ListRecord> list;
    std::vector<ReportCompound> run;
    for (int i = 1; i <= 120; ++i) {
      const std::string name = (i <= 3 ? "*Standard " : i <= 9 ? "$Surrogate " : "Target compound ") + std::to_string(i);
      list.push_back({i % 7 == 0 ? "0.5" : "10", name, "C" + std::to_string(i), std::to_string(100 + i) + "-00-1"});
      // Every fifth compound not found, the others spread over the flag ranges.
      const std::string amount = i % 5 == 0 ? "" : std::to_string(i * 0.37).substr(0, 7);
      // Compound 7 gets 2.59, cut from "2.590000" to "2.59000"; compound 120 is a multiple of
      // five, so its amount is empty.
      run.push_back({i, name, amount});
    }
    WriteFile(dir_ / "files/NAMES.BNW", testing::NameList(list));
    WriteFile(dir_ / "files/SURROGAT.BN", testing::SurrogateFile({"B", "3", "6", "50", "50", "50", "100", "100", "100"}));
    WriteFile(dir_ / "quan/BENCH.BN", testing::QuanReport(run));
    // The relative "files/" and "quan/" below resolve from here. The current directory belongs to
    // the whole process, so only one lab can be in use at a time.
    std::filesystem::current_path(dir_);

    p.windows.Reset();
    BlankSample(p);
    p.windows.Define(40, 12, true);  // kSmallWindow, for the reading window
    p.settings.FilesDir = "files/";
    p.settings.QuanDir = "quan/";
    p.sample.QuanFileName = Pad("BENCH.BN", 14);
    p.sample.ListCode = "BN";
    p.sample.MatrixCode = "W";
    p.quan.SampleFactor = 2.5f;
    p.quan.SurrogateDilution = 1.0f;
    p.quan.BatchMode = true;
  }
  ~BenchLab() {
    std::error_code ec;
    // Step out of the directory before deleting it; the error_code forms keep a failed cleanup
    // from throwing out of the destructor.
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(dir_, ec);
  }

  // Declared before p, which is built from them, and so destroyed after it.
  ScriptedBackend keys;
  Console con{keys};
  MemoryPrinter printer;
  FixedClock clock;
  Program p{con, printer, clock};

 private:
  std::filesystem::path dir_;
};

void BM_ReadQuanFile(benchmark::State& state) {
  BenchLab lab;
  for (auto _ : state) {
    ReadQuanFile(lab.p);
    benchmark::DoNotOptimize(lab.p.quan.table.At(119).Amount.text().data());  // compound 120
  }
  if (lab.p.quan.table.count != 120) state.SkipWithError("the report did not read 120 compounds");
}
BENCHMARK(BM_ReadQuanFile)->Unit(benchmark::kMicrosecond);

// The whole computation of one sample: surrogate file, smallest MDL, report, name list, results.
void BM_ComputeSample(benchmark::State& state) {
  BenchLab lab;
  for (auto _ : state) {
    // The carried list pair and the list name are set afresh so that no pass starts with those of
    // the one before; this is inside the timed part.
    lab.p.carried.listPair.clear();
    lab.p.sample.NameListFile = Pad("NAMES.BNW", 14);
    ComputeSample(lab.p);
    benchmark::DoNotOptimize(lab.p.quan.results.Reported(111).Value);
  }
  // 6 surrogates and 111 targets make 117; the 3 internal standards are not counted.
  if (lab.p.quan.results.ResultCount() != 117) state.SkipWithError("the sample did not compute 117 results");
}
BENCHMARK(BM_ComputeSample)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chemrep
