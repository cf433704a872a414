// Reads and writes the records of a matrix spike file and computes the recoveries of its compounds.
#include "lab/matrix_spike_file.h"

#include <cmath>

#include "lab/lab_fault.h"
#include "lab/name_list.h"
#include "text/fixed.h"
#include "text/number.h"
#include "text/records.h"

namespace chemrep {

MatrixSpikeEntry ParseMatrixSpikeEntry(std::string_view record) {
  // Padding first lets a short record be cut without running past its end; its missing fields come
  // out blank.
  const std::string r = Pad(record, kMatrixSpikeRecord);
  return {r.substr(0, 3), r.substr(3, 30), r.substr(33, 4), r.substr(37, 4)};
}

std::string FormatMatrixSpikeEntry(const MatrixSpikeEntry& e) {
  // The widths 3, 30, 4 and 4 must stay in step with the positions ParseMatrixSpikeEntry cuts at.
  return Pad(e.QuanEntryNumber, 3) + Pad(e.CompoundName, 30) + Pad(e.CompoundCode, 4) + Pad(e.SpikeConcentration, 4);
}

std::string MatrixSpikeFileName(std::string_view listCode) { return "MATRIX." + std::string(listCode); }

MatrixSpikeFile ParseSpikeList(const std::string& bytes, const std::string& path) {
  const RecordImage file(bytes, kMatrixSpikeRecord);
  const long count = file.Count();
  // Checked before any record is read. Refuse throws, so no partly read list is ever returned.
  if (count > kMaxSpikeEntries)
    Refuse({"Matrix spike file has " + std::to_string(count) + " compounds - too many!", path,
            "The MS/MSD report handles at most " + std::to_string(kMaxSpikeEntries) + " spiked compounds.",
            "The file was not used."});
  std::vector<SpikeEntry> spikes;
  for (long k = 1; k <= count; ++k) {
    const MatrixSpikeEntry e = ParseMatrixSpikeEntry(file.Read(k));
    const long number = RoundHalfEven(Val(e.QuanEntryNumber));
    // The range is checked on the rounded number and before it is narrowed to 16 bits. Halves
    // round to even, so 0.5 becomes 0 and is refused, while 1.5 becomes 2.
    if (number < 1 || number > kMaxCompounds)
      Refuse({"Matrix spike entry " + std::to_string(k) + " names quan entry " + Trim(e.QuanEntryNumber) + "!", path,
              "Quan entry numbers run from 1 to " + std::to_string(kMaxCompounds) + ".", "The file was not used."});
    // Name and code keep the blanks of their fixed width; SpikeLimitsOfPage trims the name before
    // it looks it up.
    spikes.push_back({static_cast<int16_t>(number), e.CompoundName, e.CompoundCode, Single(Val(e.SpikeConcentration))});
  }
  return spikes;
}

// The size of one spike picks the decimals: 50 gives "#####", 2.5 gives "###.#" and 0.5 gives
// "##.##". Anything below 0.1, 0 included, gets three decimals.
std::string AmountMaskFor(float firstSpike) {
  if (firstSpike >= 10.0f) return "#####";
  if (firstSpike >= 1.0f) return "###.#";
  if (firstSpike >= 0.1f) return "##.##";
  return "#.###";
}

SpikeRecovery ComputeSpikeRecovery(float spike, float sample, float ms, float msd) {
  // Thrown before the divisions by the spike below.
  if (spike == 0.0f) throw LabFault{LabFault::Kind::DivisionByZero, "spike concentration 0", {}};
  SpikeRecovery r;
  // Percent of the spike found again, rounded half up: with spike 50, sample 10, MS 60 and MSD 50
  // the recoveries are 100 and 80.
  r.msRecovery = std::floor((ms - sample) * 100.0f / spike + 0.5f);
  r.msdRecovery = std::floor((msd - sample) * 100.0f / spike + 0.5f);
  // The order of the two tests matters: the second overrides the first. Either comment skips the
  // RPD, so a mean of 0 does not raise a fault in those cases.
  if (ms == 0.0f || msd == 0.0f) r.comment = SpikeComment::NotFound;
  // Three zero amounts count as identical.
  if (sample == ms && sample == msd) r.comment = SpikeComment::Identical;
  if (r.comment == SpikeComment::None) {
    const float mean = (ms + msd) / 2.0f - sample;
    if (mean == 0.0f) throw LabFault{LabFault::Kind::DivisionByZero, "MS and MSD average the sample amount", {}};
    // The sign is kept: sample 10, MS 50 and MSD 60 give -10 / 45, which rounds to -22. FormIIIRpd
    // gives 22 for the same amounts.
    r.rpd = std::floor((ms - msd) / mean * 100.0f + 0.5f);
  }
  // Infinities and values that are not numbers pass through the arithmetic above without stopping
  // it, so one test at the end covers all three results.
  if (!std::isfinite(r.msRecovery) || !std::isfinite(r.msdRecovery) || !std::isfinite(r.rpd))
    throw LabFault{LabFault::Kind::Overflow, "MS/MSD result beyond single precision", {}};
  return r;
}

}  // namespace chemrep
