// Warns the analyst of QC values outside the laboratory's frozen limits before a report goes out.
#include "shell/qc_at_print.h"

#include "core/error_window.h"
#include "core/program.h"
#include "store/results_store.h"
#include "text/fixed.h"

namespace chemrep {
namespace {

constexpr size_t kWindowWidth = 58;

}  // namespace

std::vector<FrozenLimits> FrozenLimitsForPrint(Program& p, const std::string& listCode) {
  if (!p.store || Trim(listCode).empty()) return {};
  try {
    return p.store->FrozenLimitsOf(Trim(listCode));
  } catch (const StoreFailure& f) {
    std::vector<std::string> lines = {"The frozen QC limits cannot be read:"};
    for (const std::string& line : WrapWords(f.what(), kWindowWidth)) {
      if (lines.size() == 4) break;
      lines.push_back(line);
    }
    lines.push_back("The report is printed without QC checks.");
    ShowNotice(p, lines);
    return {};
  }
}

void WarnOfQcLimits(Program& p, const std::vector<JudgedValue>& judged, const std::string& sample) {
  std::vector<std::string> lines = QcWarningLines(judged, sample, kWindowWidth);
  if (lines.empty()) return;
  // The window holds five lines: the heading, three values, and how many more there are. Without a
  // terminal every value goes to standard error.
  if (lines.size() > 5 && !p.quan.BatchMode) {
    const size_t more = lines.size() - 4;
    lines.resize(4);
    lines.push_back("and " + std::to_string(more) + " more outside their limits");
  }
  ShowNotice(p, lines);
}

}  // namespace chemrep
