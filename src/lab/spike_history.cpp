// Orders the MS/MSD results of past spiked samples and keeps each analysis once.
#include "lab/spike_history.h"

#include <algorithm>

#include "text/fixed.h"

namespace chemrep {

std::vector<SpikeHistoryRow> OnePerSpikedSample(std::vector<SpikeHistoryRow> rows) {
  auto same = [](const SpikeHistoryRow& a, const SpikeHistoryRow& b) {
    return Upper(Trim(a.sampleNumber)) == Upper(Trim(b.sampleNumber)) && Trim(a.dateAnalysed) == Trim(b.dateAnalysed) &&
           a.matrix == b.matrix;
  };
  std::vector<SpikeHistoryRow> kept;
  kept.reserve(rows.size());
  for (SpikeHistoryRow& row : rows) {
    if (row.formIII && std::any_of(rows.begin(), rows.end(),
                                   [&](const SpikeHistoryRow& o) { return !o.formIII && same(o, row); }))
      continue;
    kept.push_back(std::move(row));
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const SpikeHistoryRow& a, const SpikeHistoryRow& b) { return a.sortDate < b.sortDate; });
  return kept;
}

bool SpikeJudged(const SpikeRecord& spike) { return spike.comment.empty() || spike.comment == "rpd not computed"; }

}  // namespace chemrep
