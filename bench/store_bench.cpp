// Time to keep one printed quantitation report of 60 compounds in the SQLite results database, so that
// a batch can be measured with and without the store.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "../tests/store/report_records.h"
#include "store/sqlite_store.h"

namespace chemrep {
namespace {

// A new database file in a temporary directory of its own, removed afterwards.
class BenchDatabase {
 public:
  BenchDatabase() {
    std::string templ = (std::filesystem::temp_directory_path() / "chemrep-bench-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) std::abort();
    dir_ = templ;
    store = OpenSqliteStore((dir_ / "CHEMREP.DB").string());
  }
  ~BenchDatabase() {
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::unique_ptr<ResultsStore> store;

 private:
  std::filesystem::path dir_;
};

// Each report in its own transaction, committed to the disk before the next, as a batch stores them.
void BM_StoreQuanReport(benchmark::State& state) {
  BenchDatabase db;
  ReportRecord report = testing::QuanRecord("L26-1216-03", 60);
  int64_t last = 0;
  for (auto _ : state) {
    last = db.store->Store(report);
    benchmark::DoNotOptimize(last);
  }
  const std::optional<ReportRecord> back = db.store->Report(last);
  if (!back || back->compounds.size() != 60) state.SkipWithError("the last report was not stored whole");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreQuanReport)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chemrep
