// The surrogate hold file on any bytes, read as the surrogate report reads it (and its page, worksheet
// and CSV made of it) and as the surrogate QC reads its history.
#include "core/settings.h"
#include "lab/hold_file.h"
#include "lab/surrogate_file.h"
#include "lab/surrogate_history.h"
#include "lab_fuzz.h"
#include "reports/surrogate_report.h"
#include "text/text_lines.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = SplitTextLines(fuzz::BytesAsText(data, size));
  SurrogateReportData report;
  report.hold = ParseHoldFile(lines);
  const int surrogates = report.hold.surrogates;
  if (surrogates < 0 || surrogates > kMaxSurrogates) __builtin_trap();
  for (const HoldSample& sample : report.hold.lines)
    if (sample.recoveries.size() != static_cast<size_t>(surrogates)) __builtin_trap();
  PrinterCodeTable codes{};
  codes[kCodeFormFeed] = "\f";
  const std::string page = RenderSurrogateReport(report, codes);
  if (page.empty() || page.back() != '\f') __builtin_trap();
  SurrogateWorksheetBytes(report);
  SurrogateReportCsv(report);

  const SurrogateHistory history = ReadSurrogateHistory({{"SURRHOLD.VO", lines}}, surrogates);
  // The bytes given whole read as their lines do.
  const SurrogateHistory whole =
      ReadSurrogateHistory({{"SURRHOLD.VO", {}, std::string(fuzz::BytesAsText(data, size))}}, surrogates);
  if (whole.size() != history.size() || whole.notes != history.notes) __builtin_trap();
  for (size_t k = 0; k < history.size(); ++k) {
    const HistoryRow row = history.Row(k), other = whole.Row(k);
    if (row.recoveries.size() != static_cast<size_t>(surrogates)) __builtin_trap();
    if (row.sampleNumber != other.sampleNumber || row.dateAnalysed != other.dateAnalysed ||
        row.analysisTime != other.analysisTime || row.sortDate != other.sortDate || row.source != other.source ||
        row.recoveries != other.recoveries)
      __builtin_trap();
  }
  return 0;
}
