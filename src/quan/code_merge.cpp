// Gives each name-list compound the amount of the quan file line that carries its compound code.
#include "quan/code_merge.h"

#include <algorithm>

#include "core/program.h"

namespace chemrep {

void CodeMerge(Program& p) {
  QuanState& q = p.quan;
  const int quanCount = std::clamp<int>(q.QuanCount, 0, kMaxCompounds);
  const int codeCount = std::clamp<int>(q.CodeCount, 0, kMaxCompounds);
  for (int i = 0; i < quanCount; ++i) {
    QuanEntry& entry = q.QuanTable[static_cast<size_t>(i)];
    for (int j = 0; j < codeCount; ++j) {
      const QuanEntry& line = q.CodeTable[static_cast<size_t>(j)];
      if (line.Code != entry.Code) continue;
      entry.Scan = line.Scan;
      entry.RetTime = line.RetTime;
      entry.Response = line.Response;
      entry.Amount = line.Amount;
      break;
    }
  }
}

}  // namespace chemrep
