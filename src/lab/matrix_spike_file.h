// The matrix spike file of a method (MATRIX.xx): its 41-byte records, as the editor writes them and the
// MS/MSD report reads them; and the recoveries of the spiked compounds in a matrix spike and its
// duplicate.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chemrep {

constexpr size_t kMatrixSpikeRecord = 41;
constexpr int kMaxSpikeEntries = 40;

// One spiked compound of a method's MATRIX.xx file; fields are fixed-width text as stored.
struct MatrixSpikeEntry {
  std::string QuanEntryNumber;     // 3, right-aligned: the compound's entry number in the quan report
  std::string CompoundName;        // 30
  std::string CompoundCode;        // 4
  std::string SpikeConcentration;  // 4, right-aligned: the amount added
};

MatrixSpikeEntry ParseMatrixSpikeEntry(std::string_view record);
std::string FormatMatrixSpikeEntry(const MatrixSpikeEntry& e);  // exactly 41 bytes

// "MATRIX." + the list code.
std::string MatrixSpikeFileName(std::string_view listCode);

// One spiked compound of the matrix spike file, read.
struct SpikeEntry {
  int16_t QuanEntryNumber = 0;  // its entry in the quan table, from 1
  std::string CompoundName;     // 30
  std::string CompoundCode;     // 4
  float SpikeConcentration = 0.0f;
};

// A method's matrix spike file as read: its spiked compounds in file order.
using MatrixSpikeFile = std::vector<SpikeEntry>;

// The entries of a matrix spike file's bytes in file order. A file of more than 40 entries, or one
// whose entry names no quan table entry (a number outside 1 to 120), is refused (LabFault) naming path.
MatrixSpikeFile ParseSpikeList(const std::string& bytes, const std::string& path);

// The mask every amount of the report prints with, from the first spike concentration: "#####" from 10
// up (a spike above 1000 needs no decimals either), "###.#" from 1, "##.##" from 0.1, "#.###" below.
std::string AmountMaskFor(float firstSpike);

// What an entry says about its runs: nothing, a spike not found in the MS or MSD run, or the same
// amount in all three runs (then no RPD can be computed).
enum class SpikeComment { None, NotFound, Identical };

// The recoveries and RPD of one spiked compound, whole numbers computed in single precision.
struct SpikeRecovery {
  float msRecovery = 0.0f;
  float msdRecovery = 0.0f;
  float rpd = 0.0f;  // keeps its sign: a larger MSD than MS gives a negative RPD
  SpikeComment comment = SpikeComment::None;
  bool operator==(const SpikeRecovery&) const = default;
};

// Percent recovery in the MS and the MSD against the spike, and the relative percent difference of the
// two. An MS or MSD amount of 0 is a spike not found (RPD 0); the same amount in all three runs is
// identical (RPD 0), three zeros included. A spike of 0, or MS and MSD amounts that average exactly the
// sample amount, is a division by zero; a result beyond single precision is an overflow (LabFault).
SpikeRecovery ComputeSpikeRecovery(float spike, float sample, float ms, float msd);

}  // namespace chemrep
