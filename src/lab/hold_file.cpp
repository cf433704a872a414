// Reads the lines of a surrogate hold file into the samples of the surrogate report.
#include "lab/hold_file.h"

#include <algorithm>

#include "lab/surrogate_file.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/text_lines.h"

namespace chemrep {

std::vector<std::string_view> SplitHoldItems(std::string_view line) { return SplitAt(line, ','); }

std::string SurrogateAnalysisTitle(std::string_view fractionType) {
  // Only the first character counts, in upper case; the blank stands in for an empty text, which
  // has no first character to look at.
  switch (fractionType.empty() ? ' ' : fractionType[0]) {
    case 'V': return "GC/MS VOLATILE ORGANICS ANALYSIS";
    case 'B': return "GC/MS SEMI-VOLATILE ORGANICS ANALYSIS";
    case 'G': return "GC ORGANICS ANALYSIS";
    default: return "";
  }
}

HoldFile ParseHoldFile(const std::vector<std::string>& lines) {
  HoldFile hold;
  bool first = true;
  for (const std::string& text : lines) {
    if (AllBlank(text)) continue;
    std::vector<std::string> items;
    for (std::string_view item : SplitHoldItems(text)) items.push_back(Trim(item));
    // The first line that is not blank fixes the number of surrogates for the whole file. A count
    // of 9 gives 9 - 6 = 3 surrogates, 30 is held at the maximum and 4 becomes 0.
    if (first) {
      // The first item counts what follows: six texts, then a recovery per surrogate.
      hold.surrogates = static_cast<int>(std::clamp(Int(Val(items[0]) + 0.5) - 6, 0.0, double(kMaxSurrogates)));
      first = false;
    }
    // Items past the end of a short line read as empty, so its missing texts are blank and its
    // missing recoveries have no value.
    auto item = [&](size_t k) { return k < items.size() ? items[k] : std::string(); };
    HoldSample line{item(1), item(2), item(3), item(4), item(5), item(6), {}};
    for (int i = 1; i <= hold.surrogates; ++i) {
      // Item 0 is the count and items 1 to 6 are the texts, so the first recovery is item 7. An
      // empty item is kept apart from a written 0, which is a real recovery.
      const std::string recovery = item(static_cast<size_t>(6 + i));
      if (recovery.empty())
        line.recoveries.push_back(std::nullopt);
      else
        line.recoveries.push_back(Int(Val(recovery) + 0.5));
    }
    hold.lines.push_back(std::move(line));
  }
  return hold;
}

}  // namespace chemrep
