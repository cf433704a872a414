// The matrix spike file and its maintenance dialogue.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace chemrep {

struct Program;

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

// Creates (N), edits (E) or updates the concentrations of (U) FilesDir + MATRIX. + code, starting on
// the selection screen. Failures of the file layer propagate to the file maintenance menu.
void EditMatrixSpikeFile(Program& p);

}  // namespace chemrep
