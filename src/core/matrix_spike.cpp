// Reads and writes the records of a matrix spike file.
#include "core/matrix_spike.h"

#include "text/fixed.h"

namespace chemrep {

MatrixSpikeEntry ParseMatrixSpikeEntry(std::string_view record) {
  const std::string r = Pad(record, kMatrixSpikeRecord);
  return {r.substr(0, 3), r.substr(3, 30), r.substr(33, 4), r.substr(37, 4)};
}

std::string FormatMatrixSpikeEntry(const MatrixSpikeEntry& e) {
  return Pad(e.QuanEntryNumber, 3) + Pad(e.CompoundName, 30) + Pad(e.CompoundCode, 4) + Pad(e.SpikeConcentration, 4);
}

}  // namespace chemrep
