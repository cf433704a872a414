// Surrogate QC on any hold files: the history read from them, each matrix's limits and points, and the
// tables written of it. Never a crash; every row has one place per surrogate; the summary stays within
// the 80 columns it promises; the CSV files read back with the columns of their headers.
#include <cmath>
#include <string>
#include <vector>

#include "fuzz_lab.h"
#include "lab/surrogate_history.h"
#include "reports/qc_tables.h"
#include "text/csv.h"
#include "text/text_lines.h"

using namespace chemrep;

namespace {

void ExpectColumns(const std::string& csv, size_t columns) {
  for (const std::vector<std::string>& record : ReadCsvRecords(csv))
    if (record.size() != columns) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first byte: the method's surrogates (1 to 4) and where the archive ends and the current hold
  // file begins (a share of the rest).
  const int surrogates = 1 + data[0] % 4;
  const std::string_view text = fuzz::AsText(data + 2, size - 2);
  const size_t split = text.size() * data[1] / 256;
  const std::vector<HoldSource> sources = {{"SR30000.VO", SplitTextLines(text.substr(0, split))},
                                           {"SURRHOLD.VO", SplitTextLines(text.substr(split))}};
  fuzz::Expecting([&] {
    const SurrogateHistory history = ReadSurrogateHistory(sources, surrogates);
    if (history.size() > sources[0].lines.size() + sources[1].lines.size()) __builtin_trap();
    for (size_t k = 0; k < history.size(); ++k) {
      const HistoryRow row = history.Row(k);
      if (row.recoveries.size() != static_cast<size_t>(surrogates)) __builtin_trap();
      for (const std::optional<double>& r : row.recoveries)
        if (r && !std::isfinite(*r)) __builtin_trap();
    }
    MethodSurrogates method;
    method.title = "GC/MS VOLATILE ORGANICS ANALYSIS";
    method.internalStandards = 1;
    for (int k = 1; k <= surrogates; ++k) method.names.push_back("SURROGATE NUMBER " + std::to_string(k));
    for (const std::string& matrix : MatricesOf(history)) {
      const MatrixQc qc = AnalyseMatrix(history, method, "VO", matrix);
      const std::string summary = SummaryTable(qc);
      for (const std::string& line : SplitTextLines(summary))
        if (line.size() > 80) __builtin_trap();
      ExpectColumns(LimitsCsv(qc), 9);
      ExpectColumns(PointsCsv(qc), 8);
    }
  });
  return 0;
}
