// Matches quan file compounds to name-list entries by compound code.
#include "quan/order.h"

#include <algorithm>

#include "shell/program.h"

namespace chemrep {

void CodeMerge(Program& p) {
  QuanState& q = p.quan;
  const int quanCount = std::clamp<int>(q.QuanCount, 0, kMaxCompounds);
  const int codeCount = std::clamp<int>(q.CodeCount, 0, kMaxCompounds);
  for (int i = 1; i <= quanCount; ++i) {
    QuanEntry& entry = q.QuanTable[i];
    for (int j = 1; j <= codeCount; ++j) {
      const QuanEntry& line = q.CodeTable[j];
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
