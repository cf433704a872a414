// Works out the MS/MSD page's lines from the spike list and the amounts read in the three runs.
#include "lab/ms_msd.h"

#include "text/number.h"

namespace chemrep {

std::vector<float> SpikeAmounts(const QuanTable& table, const std::vector<SpikeEntry>& spikes, float factor) {
  std::vector<float> amounts;
  amounts.reserve(spikes.size());
  for (const SpikeEntry& e : spikes) {
    // Entry numbers start at 1; one below that wraps past the table's end and reads as blank.
    const QuanEntry& q = table.At(static_cast<size_t>(e.QuanEntryNumber - 1));
    amounts.push_back(Single(q.Amount.value()) * factor);
  }
  return amounts;
}

MsMsdResults ComputeMsMsd(const std::vector<SpikeEntry>& spikes, const std::vector<float>& sample,
                          const std::vector<float>& ms, const std::vector<float>& msd) {
  MsMsdResults r;
  r.amountMask = AmountMaskFor(spikes.empty() ? 0.0f : spikes.front().SpikeConcentration);
  r.lines.reserve(spikes.size());
  for (size_t k = 0; k < spikes.size(); ++k) {
    SpikeLine line{spikes[k], sample.at(k), ms.at(k), msd.at(k), {}};
    line.recovery = ComputeSpikeRecovery(line.entry.SpikeConcentration, line.sample, line.ms, line.msd);
    if (line.recovery.comment != SpikeComment::None) r.comment = line.recovery.comment;
    r.lines.push_back(std::move(line));
  }
  return r;
}

}  // namespace chemrep
