// The matrix spike file on any bytes, read record by record as its editor reads it.
#include "fuzz_lab.h"
#include "platform/files.h"
#include "reffiles/matrix_spike_editor.h"

using namespace chemrep;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterLab();
  fuzz::WriteLabFile("MATRIX.VO", fuzz::AsText(data, size));
  fuzz::Expecting([&] {
    const StagedRecordFile file("MATRIX.VO", kMatrixSpikeRecord, StagedRecordFile::Start::Existing);
    for (long k = 1; k <= file.Count(); ++k) {
      const MatrixSpikeEntry e = ParseMatrixSpikeEntry(file.Read(k));
      if (FormatMatrixSpikeEntry(e).size() != kMatrixSpikeRecord) __builtin_trap();
    }
  });
  return 0;
}
