// The MS/MSD page as a value: the amounts of the spiked compounds in a sample, its matrix spike and the
// duplicate, their recoveries and RPD, the page's comment and the mask its amounts print with.
#pragma once
#include <string>
#include <vector>

#include "lab/matrix_spike_file.h"
#include "lab/quan_table.h"

namespace chemrep {

// The amount of each spiked compound in one run: the quan table amount of the entry's number times the
// run's dilution factor, in single precision. An entry the table does not fill has the amount 0 (not
// found).
std::vector<float> SpikeAmounts(const QuanTable& table, const std::vector<SpikeEntry>& spikes, float factor);

// One spiked compound on the page: its entry, its amounts in the three runs and what they recover.
struct SpikeLine {
  SpikeEntry entry;
  float sample = 0.0f, ms = 0.0f, msd = 0.0f;
  SpikeRecovery recovery;
};

// What the page prints of the spiked compounds, all of it known before the first byte goes to the
// printer.
struct MsMsdResults {
  std::vector<SpikeLine> lines;               // one per spike entry, in file order
  SpikeComment comment = SpikeComment::None;  // that of the last entry that has one
  std::string amountMask;                     // AmountMaskFor the first spike
};

// The lines of the spike entries from the amounts of the three runs (SpikeAmounts, one per entry). A
// spike that cannot be computed (ComputeSpikeRecovery) faults the whole page: nothing is half made.
// Amount lists shorter than the spike list are a programming error (std::out_of_range).
MsMsdResults ComputeMsMsd(const std::vector<SpikeEntry>& spikes, const std::vector<float>& sample,
                          const std::vector<float>& ms, const std::vector<float>& msd);

}  // namespace chemrep
