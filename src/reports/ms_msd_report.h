// The MS/MSD report: how much of each spiked compound a matrix spike and its duplicate recover, and how
// well the two agree, printed on one page from the sample's, the spike's and the duplicate's runs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace chemrep {

struct Program;

// How a run's quan table is filled. The report names the steps and the shell hands it the
// quantitation layer's own: the quan file reader, and for results typed by hand the name-list fill
// and the review screen.
struct MsMsdRunReaders {
  void (*readQuanFile)(Program&);
  void (*fillFromNameList)(Program&);
  void (*review)(Program&);
};

// One spiked compound of the matrix spike file.
struct SpikeEntry {
  int16_t QuanEntryNumber = 0;  // its entry in the quan table, from 1
  std::string CompoundName;     // 30
  std::string CompoundCode;     // 4
  float SpikeConcentration = 0.0f;
};

constexpr int kMaxSpikeEntries = 40;

// The entries of a matrix spike file in file order. A file of more than 40 entries, or one whose entry
// names no quan table entry (a number outside 1 to 120), is refused (RefuseInput) naming the file.
std::vector<SpikeEntry> ReadSpikeList(const std::string& path);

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
};

// Percent recovery in the MS and the MSD against the spike, and the relative percent difference of the
// two. An MS or MSD amount of 0 is a spike not found (RPD 0); the same amount in all three runs is
// identical (RPD 0), three zeros included. A spike of 0, or MS and MSD amounts that average exactly the
// sample amount, is a division by zero (failure 11); a result beyond single precision is a calculation
// overflow (failure 6).
SpikeRecovery ComputeSpikeRecovery(float spike, float sample, float ms, float msd);

// Main-menu line 4: asks for the three quan files and the parameters on the MS/MSD entry screen, reads
// the three runs (or lets the analyst type them on the review screen), and prints the page. A blank
// file name ends the report; a missing surrogate or matrix spike file is reported and ends it. The
// UseCode setting is off while the report runs and comes back however the report ends. Failures go to
// the caller (the main menu), which reports them.
void PrintMsMsdReport(Program& p, const MsMsdRunReaders& readers);

}  // namespace chemrep
