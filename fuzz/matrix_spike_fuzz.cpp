// The matrix spike file on any bytes: its records read and written back as its editor does, and the
// spike list read with the recoveries of its compounds, as the MS/MSD report computes them.
#include "lab/matrix_spike_file.h"
#include "lab_fuzz.h"
#include "text/records.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(fuzz::BytesAsText(data, size));
  const RecordImage file(bytes, kMatrixSpikeRecord);
  for (long k = 1; k <= file.Count(); ++k) {
    const MatrixSpikeEntry e = ParseMatrixSpikeEntry(file.Read(k));
    if (FormatMatrixSpikeEntry(e).size() != kMatrixSpikeRecord) __builtin_trap();
  }
  fuzz::ExpectingLabFaults([&] {
    const std::vector<SpikeEntry> spikes = ParseSpikeList(bytes, "MATRIX.VO");
    if (spikes.size() > static_cast<size_t>(kMaxSpikeEntries)) __builtin_trap();
    for (const SpikeEntry& s : spikes) {
      if (s.QuanEntryNumber < 1 || s.QuanEntryNumber > 120) __builtin_trap();
      ComputeSpikeRecovery(s.SpikeConcentration, 1.0f, s.SpikeConcentration, s.SpikeConcentration / 2);
    }
  });
  return 0;
}
