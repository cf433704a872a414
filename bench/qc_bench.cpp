// Time and peak memory of chemrep qc over a season of 100,000 hold lines, beside the floor of reading
// the same files, so that the limits and charts can be measured against the bytes they come from.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "shell/qc_command.h"

namespace chemrep {
namespace {

namespace fs = std::filesystem;

// A lab directory of a volatile method with three surrogates and `lines` hold lines in ten archives,
// two thirds water and one third soil, removed afterwards.
class HoldSeason {
 public:
  explicit HoldSeason(int lines) {
    std::string templ = (fs::temp_directory_path() / "chemrep-qc-bench-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) std::abort();
    dir_ = templ;
    fs::create_directory(dir_ / "out");
    // SURROGAT.VO: fraction type, 1 internal standard, 3 surrogates spiked at 50.
    Write("SURROGAT.VO", "V  " + std::string("  1") + "  3" + " 50" + " 50" + " 50");
    std::mt19937 rng(2026);
    std::normal_distribution<double> recovery(100, 6);
    const int perFile = lines / 10;
    for (int f = 0; f < 10; ++f) {
      std::ostringstream text;
      for (int k = 0; k < perFile; ++k) {
        const int n = f * perFile + k;
        const int day = 1 + n / 400 % 28, month = 1 + n / 11200 % 12;
        char head[96];
        std::snprintf(head, sizeof head, " 9 ,L%06d,%02d/%02d/26,%02d:%02d:%02d,%02d-%02d-2026,>VO%06d,%s", n, month, day,
                      8 + n % 10, n % 60, n / 7 % 60, month, day, n, n % 3 == 2 ? "soil" : "water");
        text << head;
        for (int s = 0; s < 3; ++s) {
          char item[16];
          std::snprintf(item, sizeof item, ", %3d", static_cast<int>(recovery(rng) + 0.5));
          text << item;
        }
        text << "\r\n";
      }
      Write("SR" + std::to_string(100000 + f) + ".VO", text.str());
    }
  }
  ~HoldSeason() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Dir() const { return dir_.string() + "/"; }
  void ClearOutput() {
    std::error_code ec;
    fs::remove_all(dir_ / "out", ec);
    fs::create_directory(dir_ / "out", ec);
  }

 private:
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  fs::path dir_;
};

long PeakRssKb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The whole command: read the hold lines, the limits and flags of every surrogate and matrix, the CSV
// files and the charts written.
void BM_QcHoldLines(benchmark::State& state) {
  HoldSeason season(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::ostringstream out, err;
    const int code = RunQcCommand({"VO", "--files", season.Dir(), "-o", season.Dir() + "out", "--database", "none"},
                                  out, err);
    if (code != 0) state.SkipWithError(err.str().c_str());
    state.PauseTiming();
    season.ClearOutput();
    state.ResumeTiming();
  }
  state.counters["peak_rss_mb"] = static_cast<double>(PeakRssKb()) / 1024;
}
BENCHMARK(BM_QcHoldLines)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the same hold files read whole, as cat reads them.
void BM_QcReadHoldFiles(benchmark::State& state) {
  HoldSeason season(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    for (const auto& entry : fs::directory_iterator(season.Dir())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream all;
      all << in.rdbuf();
      bytes += all.str().size();
    }
  }
  benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_QcReadHoldFiles)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chemrep
