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
  // Decided for every row before any is moved.
  std::vector<bool> repeat(rows.size(), false);
  for (size_t k = 0; k < rows.size(); ++k)
    repeat[k] = rows[k].formIII && std::any_of(rows.begin(), rows.end(), [&](const SpikeHistoryRow& o) {
                  return !o.formIII && same(o, rows[k]);
                });
  std::vector<SpikeHistoryRow> kept;
  kept.reserve(rows.size());
  for (size_t k = 0; k < rows.size(); ++k)
    if (!repeat[k]) kept.push_back(std::move(rows[k]));
  std::stable_sort(kept.begin(), kept.end(),
                   [](const SpikeHistoryRow& a, const SpikeHistoryRow& b) { return a.sortDate < b.sortDate; });
  return kept;
}

bool SpikeJudged(const SpikeRecord& spike) { return spike.comment.empty() || spike.comment == "rpd not computed"; }

}  // namespace chemrep
