// The matrix spike file of a method (MATRIX.xx): its 41-byte records, as the editor writes them and the
// MS/MSD report reads them.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace chemrep {

constexpr size_t kMatrixSpikeRecord = 41;

// One spiked compound of a method's MATRIX.xx file; fields are fixed-width text as stored.
struct MatrixSpikeEntry {
  std::string QuanEntryNumber;     // 3, right-aligned: the compound's entry number in the quan report
  std::string CompoundName;        // 30
  std::string CompoundCode;        // 4
  std::string SpikeConcentration;  // 4, right-aligned: the amount added
};

MatrixSpikeEntry ParseMatrixSpikeEntry(std::string_view record);
std::string FormatMatrixSpikeEntry(const MatrixSpikeEntry& e);  // exactly 41 bytes

}  // namespace chemrep
